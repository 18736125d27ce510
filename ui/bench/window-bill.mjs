// A bill written as a PDF in the real window, again and again: each from the press of
// "Bill as PDF" to the notice that names the file, and within that the host's part, from
// the page's call to the host's answer (the web engine laying the bill out for print and
// the PDF written, synced and renamed into the documents folder).
// Run after a build: node ui/bench/window-bill.mjs [bills]
import { papersDesktop } from '../window/papers.mjs'
import { startWindowDriver } from '../window/windowDriver.mjs'

const bills = Number(process.argv[2] ?? 20)
const ORDER = 'o4'

// Runs in the page: times each paper_bill call at the host's message channel, the one way
// the page's commands leave it.
function watchBills() {
  const handler = window.webkit.messageHandlers.ondaro
  const post = handler.postMessage
  window.billTimes = []
  handler.postMessage = function (message) {
    const reply = post.call(this, message)
    if (message.startsWith('{"cmd":"paper_bill"')) {
      const sent = performance.now()
      reply.then(() => window.billTimes.push(performance.now() - sent), () => undefined)
    }
    return reply
  }
}

// Runs in the page: presses the button, resolves with the time until the host has answered
// and the notice is up.
async function oneBill() {
  const answered = window.billTimes.length
  const button = [...document.querySelectorAll('.sheet button')].find((each) => each.textContent.trim() === 'Bill as PDF')
  const started = performance.now()
  button.click()
  for (;;) {
    const noticed = [...document.querySelectorAll('.toast')].some((toast) => toast.textContent.includes('Saved “'))
    if (window.billTimes.length > answered && noticed) return performance.now() - started
    await new Promise((resume) => setTimeout(resume, 2))
  }
}

const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))]
const describe = (times) => {
  const sorted = [...times].sort((a, b) => a - b)
  return `median ${quantile(sorted, 0.5).toFixed(0)} ms, p90 ${quantile(sorted, 0.9).toFixed(0)} ms, max ${sorted.at(-1).toFixed(0)} ms`
}

let desktop
const driver = await startWindowDriver({
  environment: (scratch) => {
    desktop = papersDesktop(scratch)
    return desktop.env
  },
})
try {
  const window = await driver.openWindow()
  await window.open({ demo: 'kulfi', route: `/order/${ORDER}` })
  await window.click('[aria-label="Billing and payments"]')
  await window.evaluate(watchBills)
  const pressToNotice = []
  for (let bill = 0; bill <= bills; bill++) {
    const took = await window.evaluate(oneBill)
    // The first bill loads the print path's fonts and code: reported apart.
    if (bill === 0) console.log(`first bill: ${took.toFixed(0)} ms from the press to the notice`)
    else pressToNotice.push(took)
  }
  const host = (await window.evaluate(() => window.billTimes)).slice(1)
  console.log(`${bills} bills of kulfi ${ORDER}, press to notice: ${describe(pressToNotice)}`)
  console.log(`the host's part (call to answer): ${describe(host)}`)
  await window.close()
} finally {
  await driver.stop()
}
