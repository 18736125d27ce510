// Keeping a business in the real window: a copy of kulfi kept, its order thread open, and
// actions dispatched into it as fast as the page takes them — messages, with a payment
// now and then. Each is timed from its dispatch to the thread showing it, as measure.mjs
// counts; then how long the host took to commit them all, and, after a restart, whether
// the thread holds every one.
// Run after a build: node ui/bench/window-keep.mjs [actions]
import { keepCopyFromPicker, keptSoFar } from '../window/keptBusiness.mjs'
import { startWindowDriver } from '../window/windowDriver.mjs'
import { WARM_UP } from './measure.mjs'

const actions = Number(process.argv[2] ?? 10_000)
const ORDER = 'o1'
const PAYMENT_EVERY = 50
// The sample, which keeps nothing, takes at most this many: enough for its figures.
const UNKEPT_ACTIONS = 1000
// The figure the Chromium benchmarks hold a dispatch in an open thread to.
const TARGET_MS = 2
// Longer than the whole run may take on a busy machine: WebDriver's own limit on a script.
const RUN_LIMIT_MS = 30 * 60_000

// The action dispatched `index`-th, and a text the thread shows once it is drawn.
function nthAction(index, orderId, paymentEvery) {
  if (index % paymentEvery === paymentEvery - 1) {
    const rupees = 100 + (index % 800)
    return {
      action: { type: 'RECORD_PAYMENT', orderId, amountPaise: rupees * 100, method: 'UPI' },
      shown: `recorded — ₹${rupees} UPI`,
    }
  }
  const text = `Kept message ${index + 1} about the matkas and the dry ice`
  return { action: { type: 'SEND_MESSAGE', orderId, kind: 'text', text }, shown: text }
}

// Runs in the page as one script. Dispatches every action, each after the last one was
// drawn and the event loop had a turn (the host's answers to the journal's batches come
// back there), then, on a kept business, asks the host until it has committed them all.
// Batches are counted at the host's message channel, the one way the page's commands
// leave it, and so are those that carry a snapshot, with the dispatch they went out in.
async function dispatchAll({ businessId, orderId, count, expected, paymentEvery }, nth) {
  const store = window.ondaroProbe.store
  const handler = window.webkit.messageHandlers.ondaro
  let appends = 0
  let current = -1
  const snapshots = []
  const post = handler.postMessage
  handler.postMessage = function (message) {
    if (message.startsWith('{"cmd":"keep_append"')) {
      appends += 1
      // The snapshot follows the batch's entries: the search ends where they do.
      if (message.includes('],"snapshot":')) snapshots.push(current)
    }
    return post.call(this, message)
  }
  const turn = () =>
    new Promise((resolve) => {
      const channel = new MessageChannel()
      channel.port1.onmessage = () => resolve()
      channel.port2.postMessage(null)
    })
  const threadShows = (text) => {
    const entries = document.querySelector('.thread .msgs')?.children ?? []
    for (let index = entries.length - 1; index >= Math.max(0, entries.length - 4); index--) {
      if (entries[index].textContent.includes(text)) return true
    }
    return false
  }
  const timed = (action, shown) =>
    new Promise((resolve, reject) => {
      let started = 0
      const giveUp = setTimeout(() => {
        observer.disconnect()
        reject(new Error(`the thread did not show "${shown}" within 10 s of its dispatch`))
      }, 10_000)
      const observer = new MutationObserver(() => {
        const now = performance.now()
        if (!threadShows(shown)) return
        observer.disconnect()
        clearTimeout(giveUp)
        resolve(now - started)
      })
      observer.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true })
      started = performance.now()
      if (!store.dispatch(action)) {
        observer.disconnect()
        clearTimeout(giveUp)
        reject(new Error(`${JSON.stringify(action)} did not change the state`))
      }
    })
  // The engine coarsens the clock; the smallest step it takes is the figures' resolution.
  let resolution = Infinity
  for (let last = performance.now(), tries = 0; tries < 100_000; tries++) {
    const now = performance.now()
    if (now > last) resolution = Math.min(resolution, now - last)
    last = now
  }

  const durations = []
  const first = performance.now()
  for (let index = 0; index < count; index++) {
    const { action, shown } = nth(index, orderId, paymentEvery)
    current = index
    durations.push(await timed(action, shown))
    current = -1
    await turn()
  }
  const dispatched = performance.now()

  let polls = 0
  let kept = 0
  const giveUpAt = dispatched + 120_000
  while (businessId !== null) {
    polls += 1
    kept = (await window.ondaroHost.invoke('keep_append', { id: businessId, entries: [] })).count
    if (kept >= expected || performance.now() > giveUpAt) break
    await new Promise((resolve) => setTimeout(resolve, 1))
  }
  const committed = performance.now()
  handler.postMessage = post
  return {
    resolution,
    durations,
    snapshots,
    dispatchMs: dispatched - first,
    commitMs: committed - first,
    kept,
    batches: appends - polls,
    failure: document.querySelector('.keptfail')?.textContent ?? null,
  }
}

// Runs `fn(arg, ...functions)` in the page as one asynchronous script, with no limit but
// RUN_LIMIT_MS. The functions go in as source: the page's policy forbids building them there.
async function runInPage(window, fn, arg, ...functions) {
  const session = window.session
  await session.manage().setTimeouts({ script: RUN_LIMIT_MS })
  const outcome = await session.executeAsyncScript(
    `const done = arguments[arguments.length - 1];
(${fn})(arguments[0], ${functions.join(', ')}).then((value) => done({ value }), (error) => done({ error: error instanceof Error ? error.message : String(error) }));`,
    arg,
  )
  if ('error' in outcome) throw new Error(`the page's script failed: ${outcome.error}`)
  return outcome.value
}

async function openThread(window, businessId) {
  await window.open({ business: businessId, route: `/order/${ORDER}` })
  await window.find('.thread .msgs')
}

function messageCount(window) {
  return window.evaluate((orderId) => window.ondaroProbe.store.view('orderTimeline', { orderId, limit: 1 }).messageCount, ORDER)
}

const grouped = (count) => count.toLocaleString('en-IN')

function percentile(sorted, fraction) {
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * fraction))]
}

const ms = (value) => `${value.toFixed(2)} ms`

function reportDispatches(what, { durations, resolution, snapshots, dispatchMs }) {
  const skipped = Math.min(WARM_UP, Math.floor(durations.length / 10))
  const counted = durations.slice(skipped).sort((a, b) => a - b)
  const median = percentile(counted, 0.5)
  const mean = counted.reduce((sum, value) => sum + value, 0) / counted.length
  const over = median <= TARGET_MS ? '' : ' — over target'
  console.log(`${what}: ${grouped(durations.length)} actions, a payment every ${PAYMENT_EVERY}th and the rest messages, into the open thread`)
  console.log(
    `  a dispatch to the thread showing it: median ${ms(median)}, 95th percentile ${ms(percentile(counted, 0.95))}, max ${ms(counted.at(-1))}, ` +
      `mean ${ms(mean)} over ${grouped(counted.length)} (the first ${skipped} warm the page up; target ≤ ${TARGET_MS} ms median)${over}`,
  )
  // A clock read in whole steps gives each sample to a step either way; the mean of many
  // is still the mean, the median and the percentiles are whole steps.
  console.log(`  the page's clock moves in steps of ${ms(resolution)}`)
  const slowest = durations
    .map((duration, index) => ({ duration, index }))
    .sort((a, b) => b.duration - a.duration)
    .slice(0, 5)
  console.log(`  slowest: ${slowest.map(({ duration, index }) => `#${index + 1} ${ms(duration)}`).join(', ')}`)
  if (snapshots.length) {
    const during = snapshots.map((index) => (index < 0 ? 'between dispatches' : `#${index + 1} (${ms(durations[index])})`))
    console.log(`  batches that carried a snapshot went out during: ${during.join(', ')}`)
  }
  const between = (dispatchMs - durations.reduce((sum, value) => sum + value, 0)) / durations.length
  console.log(`  all drawn ${(dispatchMs / 1000).toFixed(2)} s after the first dispatch; between one drawn and the next dispatched (the event loop's turn): ${ms(between)} on average`)
}

// The same actions on the sample itself, which keeps nothing: what the page costs
// without the journal, to set the kept business's figures beside.
async function unkeptRun(count) {
  const window = await driver.openWindow()
  try {
    await window.open({ route: `/order/${ORDER}` })
    await window.find('.thread .msgs')
    const run = await runInPage(window, dispatchAll, { businessId: null, orderId: ORDER, count, paymentEvery: PAYMENT_EVERY }, nthAction)
    reportDispatches('the kulfi sample, not kept', run)
  } finally {
    await window.close()
  }
}

// Keeps a copy of kulfi, runs the actions in its thread and waits for the host to commit
// them; what the thread and the host should hold after a restart.
async function keptRun(dataDir) {
  const window = await driver.openWindow({ dataDir })
  try {
    const businessId = await keepCopyFromPicker(window)
    await openThread(window, businessId)
    const keptBefore = await keptSoFar(window, businessId)
    const messagesBefore = await messageCount(window)
    const expected = keptBefore + actions
    const run = await runInPage(window, dispatchAll, { businessId, orderId: ORDER, count: actions, expected, paymentEvery: PAYMENT_EVERY }, nthAction)
    reportDispatches('a kept copy of kulfi', run)
    console.log(
      `  all committed by the host ${(run.commitMs / 1000).toFixed(2)} s after the first dispatch, ` +
        `in ${grouped(run.batches)} batches (${(actions / run.batches).toFixed(1)} actions a batch on average)`,
    )
    console.log(`  the host's count: ${grouped(run.kept)} = ${grouped(keptBefore)} kept before + ${grouped(actions)}: ${run.kept === expected ? 'yes' : 'NO'}`)
    if (run.failure) console.log(`  the page says: ${run.failure}`)
    return { businessId, expected, messagesExpected: messagesBefore + actions, committed: run.kept === expected }
  } finally {
    await window.close()
  }
}

// After a restart: whether the thread holds every message and the host every action.
async function holdsAll(dataDir, { businessId, expected, messagesExpected }) {
  const window = await driver.openWindow({ dataDir })
  try {
    await openThread(window, businessId)
    const messages = await messageCount(window)
    const kept = await keptSoFar(window, businessId)
    const { shown: newest } = nthAction(actions - 1, ORDER, PAYMENT_EVERY)
    const newestShown = await window.evaluate(
      (text) => [...document.querySelectorAll('.thread .msgs > *')].slice(-4).some((entry) => entry.textContent.includes(text)),
      newest,
    )
    console.log(
      `after a restart: the thread holds ${grouped(messages)} messages, expected ${grouped(messagesExpected)}; ` +
        `the host counts ${grouped(kept)} actions, expected ${grouped(expected)}; the newest entry reads "${newest}": ${newestShown ? 'yes' : 'NO'}`,
    )
    return messages === messagesExpected && kept === expected && newestShown
  } finally {
    await window.close()
  }
}

const driver = await startWindowDriver()
let holds = false
try {
  await unkeptRun(Math.min(actions, UNKEPT_ACTIONS))
  const dataDir = driver.scratch.freshDataDir()
  const kept = await keptRun(dataDir)
  holds = (await holdsAll(dataDir, kept)) && kept.committed
} finally {
  await driver.stop()
}
if (!holds) {
  console.error('actions were lost: see the counts above')
  process.exitCode = 1
}
