// How quickly the shell's status line of a connected business follows an action in
// Chromium, on kulfi: a message sent in an open thread, from the dispatch to the DOM
// showing it in the thread and the line counting it as waiting (the server the test
// plays confirms nothing, so the count grows by one each time).
// Run after a build: node ui/bench/sync-status.mjs [rounds]
//
// See measure.mjs for what is counted.
import { startPage } from '../e2e/harness.mjs'
import { openConnected } from '../e2e/syncPage.mjs'
import { median as medianOver, report as reportOver, timeUntil } from './measure.mjs'

const rounds = Number(process.argv[2] ?? 30)
const median = (sample) => medianOver(rounds, sample)
const report = (name, ms, targetMs) => reportOver(name, ms, targetMs, rounds)

function lineCounts(waiting) {
  const line = document.querySelector('.syncline')?.textContent
  return line === `Connected · ${waiting} ${waiting === 1 ? 'change' : 'changes'} waiting`
}

const harness = await startPage()
try {
  const shell = await openConnected(harness, { path: '#/order/o2' })
  await shell.page.locator('.thread').waitFor()
  shell.emit([{ type: 'connection', state: 'connected' }])
  await shell.page.locator('.syncline', { hasText: /^Connected$/ }).waitFor()
  let sent = 0
  report(
    'kulfi: a message sent in a connected business, to the status line counting it',
    await median(async () => {
      sent += 1
      const action = { type: 'SEND_MESSAGE', orderId: 'o2', kind: 'text', text: `Batch ${sent} is packed` }
      const elapsed = await timeUntil(shell.page, { dispatch: action }, lineCounts, sent)
      await shell.settle()
      return elapsed
    }),
    2,
  )
  await shell.context.close()
} finally {
  await harness.close()
}
