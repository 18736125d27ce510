// How quickly the owner's home answers in Chromium, on kulfi and on the generated
// 10,000-order business: switching a chip, opening an order beside the inbox, sending a
// message in the open thread, and switching to the board, the digest and the calendar.
// Run after a build: node ui/bench/home.mjs [rounds]
//
// See measure.mjs for what is counted.
import { startPage } from '../e2e/harness.mjs'
import { openOrderPage } from '../e2e/orderPage.mjs'
import { largeDataset, median as medianOver, report as reportOver, timeUntil } from './measure.mjs'

const rounds = Number(process.argv[2] ?? 30)
const median = (sample) => medianOver(rounds, sample)

// Whether the page shows what an input was for. Each runs in the page.
const chipOn = (text) => document.querySelector('.chip.on')?.textContent === text
const threadOf = (code) => document.querySelector('.split-detail .thread h1')?.textContent.includes(code)
const sent = (text) => [...(document.querySelector('.thread .msgs')?.children ?? [])].slice(-3).some((entry) => entry.textContent.includes(text))
const shows = (selector) => [...document.querySelectorAll(selector)].some((element) => element.closest('[hidden]') === null)

async function benchBusiness(harness, name, dataset, targetMs) {
  const shell = await openOrderPage(harness, { dataset, holdClock: false })
  await shell.page.locator('.orow').first().waitFor()
  const report = (what, ms) => reportOver(`${name}: ${what}`, ms, targetMs, rounds)
  const measure = async (start, shown, arg) => {
    const elapsed = await timeUntil(shell.page, start, shown, arg)
    await shell.settle()
    return elapsed
  }

  const chips = await shell.page.locator('.chips .chip').allTextContents()
  // Between "All" and "Billing", starting from "All".
  let switches = 0
  report(
    'switching a chip',
    await median(() => {
      const position = switches++ % 2 === 0 ? chips.length : 1
      return measure({ click: `.chips .chip:nth-child(${position})` }, chipOn, chips[position - 1])
    }),
  )

  const inboxView = await shell.view('inbox', { first: 0, count: 6 })
  report(
    'opening an order beside the inbox',
    await median((index) => {
      const position = index % 6
      return measure({ click: `.orow[data-index="${position}"]` }, threadOf, inboxView.rows[position].code)
    }),
  )

  const open = inboxView.rows[0]
  await shell.page.evaluate((id) => {
    location.hash = `#/order/${id}`
  }, open.id)
  await shell.page.locator('.split-detail .thread').waitFor()
  report(
    'sending a message in the open thread',
    await median((index) => {
      const text = `Bench message ${index}`
      return measure({ dispatch: { type: 'SEND_MESSAGE', orderId: open.id, kind: 'text', text } }, sent, text)
    }),
  )
  await shell.page.evaluate(() => {
    location.hash = '#/'
  })
  await shell.page.locator('.empty-detail').waitFor()

  for (const [title, selector] of [
    ['Order board', '.board'],
    ['Today', '.digest'],
    ['Calendar', '.calendar'],
  ]) {
    report(
      `switching to ${title.toLowerCase()}`,
      await median(async () => {
        const elapsed = await measure({ click: `.vtog [aria-label="${title}"]` }, shows, selector)
        await shell.page.locator('.vtog [aria-label="Orders"]').click()
        await shell.page.locator('.chips').waitFor()
        await shell.settle()
        return elapsed
      }),
    )
  }
  await shell.context.close()
}

const harness = await startPage()
try {
  await benchBusiness(harness, 'kulfi', undefined, 2)
  await benchBusiness(harness, '10,000 orders', largeDataset(), 16)
} finally {
  await harness.close()
}
