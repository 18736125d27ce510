// How quickly an open order thread answers the owner's work in Chromium: sending a
// message, the next step, recording a payment, and opening a thread of 2,000 messages.
// Run after a build: node ui/bench/order-work.mjs [rounds]
//
// See measure.mjs for what is counted.
import { startPage } from '../e2e/harness.mjs'
import { kulfi, openOrderPage } from '../e2e/orderPage.mjs'
import { median as medianOver, report as reportOver, timeUntil } from './measure.mjs'

const rounds = Number(process.argv[2] ?? 30)
const BIG_THREAD = 2000

function kulfiWithBigThread() {
  const data = kulfi()
  const authors = ['Meera', 'Suresh', 'Lata', 'Ravi']
  data.orders.find((order) => order.id === 'o1').messages = Array.from({ length: BIG_THREAD }, (_, index) => ({
    kind: index % 50 === 49 ? 'stage' : 'text',
    author: authors[index % authors.length],
    at: `-${BIG_THREAD - index}m`,
    text: index % 50 === 49 ? 'Moved to Making' : `Message ${index + 1} about the matkas, the dry ice and Sunday's brunch`,
  }))
  return data
}

// Whether the thread shows the result: a text among its last entries, or a stage.
function threadShows(shown) {
  if (shown.kind === 'stage') return document.querySelector('.thread .steps')?.getAttribute('aria-label') === shown.label
  const entries = document.querySelector('.thread .msgs')?.children ?? []
  for (let index = entries.length - 1; index >= Math.max(0, entries.length - 4); index--) {
    if (entries[index].textContent.includes(shown.text)) return true
  }
  return false
}

async function open(harness, dataset) {
  const shell = await openOrderPage(harness, { dataset, holdClock: false })
  const measure = async (start, shown) => {
    const elapsed = await timeUntil(shell.page, start, threadShows, shown)
    await shell.settle()
    return elapsed
  }
  const dispatch = async (action) => {
    await shell.dispatch(action)
    await shell.settle()
  }
  return { ...shell, measure, dispatch }
}

const median = (sample) => medianOver(rounds, sample)
const report = (name, ms, targetMs) => reportOver(name, ms, targetMs, rounds)

const harness = await startPage()
try {
  const work = await open(harness)
  await work.page.evaluate(() => {
    location.hash = '#/order/o1'
  })
  await work.page.locator('.thread').waitFor()

  report(
    'sending a message',
    await median((index) => {
      const text = `Bench message ${index}`
      return work.measure({ dispatch: { type: 'SEND_MESSAGE', orderId: 'o1', kind: 'text', text } }, { kind: 'text', text })
    }),
    2,
  )

  // The move the next-step button sends from Making; the way back is not counted.
  report(
    'the next step',
    await median(async () => {
      const elapsed = await work.measure({ dispatch: { type: 'MOVE_STAGE', orderId: 'o1', toStageId: 'ready' } }, { kind: 'stage', label: 'Stage 4 of 7' })
      await work.dispatch({ type: 'MOVE_STAGE', orderId: 'o1', toStageId: 'making', reason: 'bench', paymentsChoice: 'keep' })
      await work.dispatch({ type: 'DISMISS_TOAST' })
      await work.dispatch({ type: 'DISMISS_TOAST' })
      return elapsed
    }),
    2,
  )

  report(
    'recording a payment',
    await median((index) => {
      const rupees = 200 + index
      return work.measure(
        { dispatch: { type: 'RECORD_PAYMENT', orderId: 'o1', amountPaise: rupees * 100, method: 'UPI' } },
        { kind: 'text', text: `Advance recorded — ₹${rupees} UPI` },
      )
    }),
    2,
  )
  await work.context.close()

  const big = await open(harness, kulfiWithBigThread())
  report(
    `opening a thread of ${BIG_THREAD.toLocaleString('en-IN')} messages`,
    await median(async () => {
      const elapsed = await big.measure({ hash: '#/order/o1' }, { kind: 'text', text: `Message ${BIG_THREAD - 1} about` })
      await big.page.evaluate(() => {
        location.hash = '#/'
      })
      await big.page.waitForFunction(() => document.querySelector('.thread') === null)
      await big.settle()
      return elapsed
    }),
    16,
  )
  await big.context.close()
} finally {
  await harness.close()
}
