// How quickly a member's queue and the team channels answer in Chromium: on the kulfi
// sample a channel message, a broadcast to every team and a next step from a queue card;
// on the generated 10,000-order business a next step from the queue of the team that owns
// the most stages. Run after a build: node ui/bench/member-work.mjs [rounds]
//
// See measure.mjs for what is counted.
import { startPage } from '../e2e/harness.mjs'
import { openOrderPage } from '../e2e/orderPage.mjs'
import { largeDataset, median as medianOver, report as reportOver, timeUntil } from './measure.mjs'

const rounds = Number(process.argv[2] ?? 30)
const median = (sample) => medianOver(rounds, sample)
const report = (name, ms, targetMs) => reportOver(name, ms, targetMs, rounds)

// Whether the last entry of the channel on screen holds the text.
function channelShows(text) {
  const entries = document.querySelector('.thread .msgs')?.children ?? []
  for (let index = entries.length - 1; index >= Math.max(0, entries.length - 3); index--) {
    if (entries[index].textContent.includes(text)) return true
  }
  return false
}

// Whether the queue card at `position` shows the stage.
function cardShows({ position, stage }) {
  return document.querySelectorAll('.qcard')[position]?.querySelector('.stamp')?.textContent === stage
}

async function open(harness, options) {
  const shell = await openOrderPage(harness, { ...options, holdClock: false })
  const dispatch = async (action) => {
    await shell.dispatch(action)
    await shell.settle()
  }
  const measure = async (start, shown, arg) => {
    const elapsed = await timeUntil(shell.page, start, shown, arg)
    await shell.settle()
    return elapsed
  }
  const goTo = async (path) => {
    await shell.page.evaluate((p) => {
      location.hash = p
    }, path)
    await shell.settle()
  }
  return { ...shell, dispatch, measure, goTo }
}

// Times the next-step button of the card at `position` until the card shows `stage`,
// then puts the order back where it was (not counted).
async function nextStepFromCard(work, { position, orderId, stage, backTo }) {
  const button = `.split-list .page > .qcard:nth-child(${position + 1}) > button`
  return median(async () => {
    const elapsed = await work.measure({ click: button }, cardShows, { position, stage })
    await work.dispatch({ type: 'MOVE_STAGE', orderId, toStageId: backTo, reason: 'bench', paymentsChoice: 'keep' })
    while (await work.page.evaluate(() => document.querySelector('.toast') !== null)) await work.dispatch({ type: 'DISMISS_TOAST' })
    return elapsed
  })
}

const harness = await startPage()
try {
  const owner = await open(harness, { path: '#/teams' })
  await owner.page.locator('.thread .composer').waitFor()
  report(
    'a channel message',
    await median((index) => {
      const text = `Bench channel message ${index}`
      return owner.measure({ dispatch: { type: 'SEND_CHANNEL', teamId: 'kitchen', text } }, channelShows, text)
    }),
    2,
  )
  report(
    'a broadcast to every team',
    await median((index) => {
      const text = `Bench broadcast ${index}`
      return owner.measure({ dispatch: { type: 'BROADCAST', text, teamIds: ['kitchen', 'delivery', 'accounts'] } }, channelShows, text)
    }),
    2,
  )
  await owner.context.close()

  // Suresh's first card is o1 in Making: "Done — move to Ready".
  const kitchen = await open(harness, { viewer: 'm-suresh' })
  await kitchen.page.locator('.qcard').first().waitFor()
  report('a next step from a queue card', await nextStepFromCard(kitchen, { position: 0, orderId: 'o1', stage: 'Ready', backTo: 'making' }), 2)
  await kitchen.context.close()

  const dataset = largeDataset()
  const team = dataset.teams.reduce((most, candidate) => (candidate.stageIds.length > most.stageIds.length ? candidate : most))
  const member = dataset.members.find((candidate) => candidate.teamId === team.id && !candidate.pending)
  const big = await open(harness, { dataset, viewer: member.id })
  await big.page.locator('.qcard').first().waitFor()
  // The first card of the team's own stages whose next step moves the order: one the
  // team bills is paid up first, so that its step is a move rather than the billing sheet.
  const cards = await big.page.evaluate(() => window.ondaroProbe.store.view('memberQueue', { limit: 40 }).cards)
  const position = cards.findIndex((card) => card.nextStep !== null)
  const card = cards[position]
  const order = dataset.orders.find((candidate) => candidate.id === card.orderId)
  const due = (order.billing?.billedValuePaise ?? order.valuePaise) - (order.payments ?? []).reduce((sum, payment) => sum + payment.amountPaise, 0)
  if (due > 0) await big.dispatch({ type: 'RECORD_PAYMENT', orderId: order.id, amountPaise: due, method: 'UPI' })
  const step = (await big.page.evaluate((id) => window.ondaroProbe.store.view('memberQueue', { limit: 40 }).cards.find((c) => c.orderId === id), order.id)).nextStep
  if (!step.move) throw new Error(`the next step of ${order.id} does not move it: ${JSON.stringify(step)}`)
  const stage = dataset.stages.find((candidate) => candidate.id === step.move.toStageId).name
  const queued = await big.page.evaluate(() => window.ondaroProbe.store.view('memberQueue', { limit: 0 }).total)
  report(
    `a next step from the queue of ${team.name} (${queued.toLocaleString('en-IN')} orders queued)`,
    await nextStepFromCard(big, { position, orderId: order.id, stage, backTo: order.stageId }),
    16,
  )
  await big.context.close()
} finally {
  await harness.close()
}
