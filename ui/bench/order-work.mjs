// How quickly an open order thread answers the owner's work in Chromium: sending a
// message, the next step, recording a payment, and opening a thread of 2,000 messages.
// Run after a build: node ui/bench/order-work.mjs [rounds]
//
// What is counted, inside the page with performance.now(): from the dispatch through
// the page's store (or, for the opening, from setting the route) to the first moment a
// MutationObserver sees the DOM showing the result: the core's reducer, the view
// models it builds, the components' render, the DOM writes, and any style and layout
// that the redraw forces before it ends (a layout effect that measures or scrolls).
// Painting is not counted, nor are the effects that run after a frame (marking the
// thread seen), which the bench waits out between samples.
import { startPage } from '../e2e/harness.mjs'
import { kulfi, openOrderPage } from '../e2e/orderPage.mjs'

const rounds = Number(process.argv[2] ?? 30)
const WARM_UP = 5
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

// Runs in the page: starts timing, runs `start`, and resolves with the time until
// the DOM shows what `shown` looks for.
function timeUntilShown({ start, shown }) {
  const checks = {
    text: ({ text }) => {
      const entries = document.querySelector('.thread .msgs')?.children ?? []
      for (let index = entries.length - 1; index >= Math.max(0, entries.length - 4); index--) {
        if (entries[index].textContent.includes(text)) return true
      }
      return false
    },
    stage: ({ label }) => document.querySelector('.thread .steps')?.getAttribute('aria-label') === label,
  }
  const isShown = () => checks[shown.kind](shown)
  return new Promise((resolve) => {
    let started = 0
    const observer = new MutationObserver(() => {
      const now = performance.now()
      if (!isShown()) return
      observer.disconnect()
      resolve(now - started)
    })
    observer.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true })
    started = performance.now()
    if (start.dispatch) window.ondaroProbe.store.dispatch(start.dispatch)
    else location.hash = start.hash
  })
}

async function open(harness, dataset) {
  const shell = await openOrderPage(harness, { dataset, holdClock: false })
  const measure = async (start, shown) => {
    const elapsed = await shell.page.evaluate(timeUntilShown, { start, shown })
    await shell.settle()
    return elapsed
  }
  const dispatch = async (action) => {
    await shell.dispatch(action)
    await shell.settle()
  }
  return { ...shell, measure, dispatch }
}

// Warms up, then takes `rounds` samples; `sample(i)` returns one duration in ms.
async function median(sample) {
  for (let index = 0; index < WARM_UP; index++) await sample(-1 - index)
  const samples = []
  for (let index = 0; index < rounds; index++) samples.push(await sample(index))
  samples.sort((a, b) => a - b)
  return samples[Math.floor(samples.length / 2)]
}

function report(name, ms, targetMs) {
  console.log(`${name}: median ${ms.toFixed(2)} ms over ${rounds} (target ≤ ${targetMs} ms)${ms <= targetMs ? '' : ' — over target'}`)
}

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
