// Keeping a business in the real window: a copy of kulfi kept, its order thread open, and
// actions dispatched into it as fast as the page takes them — messages, with a payment
// now and then. Each is timed from its dispatch to the thread showing it, as measure.mjs
// counts; the page dispatches them itself, a slice at a time, each after the last one was
// drawn. Then how long the host took to commit them all and to answer each batch, and,
// after a restart, whether the thread holds every one.
// Run after a build: node ui/bench/window-keep.mjs [actions]
import { keepCopyFromPicker, keptSoFar } from '../window/keptBusiness.mjs'
import { startWindowDriver } from '../window/windowDriver.mjs'
import { WARM_UP } from './measure.mjs'

const actions = Number(process.argv[2] ?? 10_000)
const ORDER = 'o1'
const PAYMENT_EVERY = 50
// The sample, which keeps nothing, takes at most this many: enough for its figures.
const UNKEPT_ACTIONS = 1000
// Actions dispatched by one script in the page.
const SLICE = 1000
// The figure the Chromium benchmarks hold a dispatch in an open thread to.
const TARGET_MS = 2
// After the burst, actions dispatched one at a time with the page idle between them, each
// timed to the host's answer; the figure an action to "committed" is held to.
const SINGLE_ACTIONS = 100
const SINGLE_PAUSE_MS = 30
const COMMIT_TARGET_MS = 5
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

// Runs in the page before a kept run: counts the batches at the host's message channel,
// the one way the page's commands leave it, with the dispatch each went out in, whether
// it carried a snapshot, and how long the host took to answer it. The empty batches
// that ask what the host holds are not counted.
function watchBatches() {
  const handler = window.webkit.messageHandlers.ondaro
  const watch = { current: -1, batches: [], post: handler.postMessage }
  handler.postMessage = function (message) {
    const sent = performance.now()
    const reply = watch.post.call(this, message)
    if (message.startsWith('{"cmd":"keep_append"') && !message.includes('"entries":[]')) {
      // The snapshot follows the batch's entries: the search ends where they do.
      const batch = { during: watch.current, snapshot: message.includes('],"snapshot":'), sent, answeredMs: null }
      watch.batches.push(batch)
      batch.answered = reply.then(
        () => {
          const now = performance.now()
          batch.answeredMs = now - batch.sent
          return now
        },
        () => null,
      )
      watch.onBatch?.(batch)
    }
    return reply
  }
  window.burstWatch = watch
}

// The engine coarsens the clock; the smallest step it takes is the figures' resolution.
// Runs in the page.
function clockResolution() {
  let resolution = Infinity
  for (let last = performance.now(), tries = 0; tries < 100_000; tries++) {
    const now = performance.now()
    if (now > last) resolution = Math.min(resolution, now - last)
    last = now
  }
  return resolution
}

// Runs in the page as one script for a slice of the run. Dispatches each action after
// the last one was drawn and the event loop had a turn (the host's answers to the
// journal's batches come back there), and times it to the thread showing it.
async function dispatchSlice({ orderId, from, count, paymentEvery }, nth) {
  const store = window.ondaroProbe.store
  const watch = window.burstWatch
  // A task of its own, queued in the page: a message posted to the window itself. A
  // timer set from a timer's task waits at least 4 ms once they nest, and the message
  // of a new message port each time took 7 ms at first and 19 ms after 4,000 ports.
  const token = `burst turn ${Math.random()}`
  const turn = () =>
    new Promise((resolve) => {
      const onMessage = (event) => {
        if (event.source !== window || event.data !== token) return
        window.removeEventListener('message', onMessage)
        resolve()
      }
      window.addEventListener('message', onMessage)
      window.postMessage(token, location.origin)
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

  const durations = []
  const first = performance.now()
  for (let index = from; index < from + count; index++) {
    const { action, shown } = nth(index, orderId, paymentEvery)
    if (watch) watch.current = index
    durations.push(await timed(action, shown))
    if (watch) watch.current = -1
    await turn()
  }
  return {
    durations,
    startedAt: first,
    endedAt: performance.now(),
    entriesDrawn: document.querySelectorAll('.thread .msgs > *').length,
    elements: document.getElementsByTagName('*').length,
  }
}

// Runs in the page once the burst is kept: single actions with the page otherwise idle,
// each timed from its dispatch to the host's answer for the batch that carried it, the
// time a person waits for an action of theirs to be kept.
async function timeToCommitted({ orderId, from, count, paymentEvery, pauseMs }, nth) {
  const store = window.ondaroProbe.store
  const watch = window.burstWatch
  const times = []
  for (let index = from; index < from + count; index++) {
    const handedOver = new Promise((resolve) => (watch.onBatch = resolve))
    const started = performance.now()
    if (!store.dispatch(nth(index, orderId, paymentEvery).action)) throw new Error(`action ${index + 1} changed nothing`)
    const answeredAt = await (await handedOver).answered
    if (answeredAt === null) throw new Error(`the host refused the batch of action ${index + 1}`)
    times.push(answeredAt - started)
    await new Promise((resolve) => setTimeout(resolve, pauseMs))
  }
  watch.onBatch = null
  return times
}

// Runs in the page once every action is drawn: asks the host until it has committed
// them all, then hands over what the watch saw and puts the channel back as it was.
async function awaitCommitted({ businessId, expected }) {
  const watch = window.burstWatch
  let kept = 0
  const giveUpAt = performance.now() + 120_000
  for (;;) {
    kept = (await window.ondaroHost.invoke('keep_append', { id: businessId, entries: [] })).count
    if (kept >= expected || performance.now() > giveUpAt) break
    await new Promise((resolve) => setTimeout(resolve, 1))
  }
  window.webkit.messageHandlers.ondaro.postMessage = watch.post
  return {
    committedAt: performance.now(),
    kept,
    batches: watch.batches.map(({ during, snapshot, answeredMs }) => ({ during, snapshot, answeredMs })),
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

const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length

// The run in slices of SLICE actions, each one script in the page, with a line on each
// as it ends: a WebDriver call per slice costs nothing beside the slice, and the
// figures show whether a turn grows as the thread does.
async function runSlices(window, count) {
  const durations = []
  let startedAt = null
  let endedAt = 0
  for (let from = 0; from < count; from += SLICE) {
    const slice = await runInPage(
      window,
      dispatchSlice,
      { orderId: ORDER, from, count: Math.min(SLICE, count - from), paymentEvery: PAYMENT_EVERY },
      nthAction,
    )
    startedAt ??= slice.startedAt
    endedAt = slice.endedAt
    durations.push(...slice.durations)
    const sorted = [...slice.durations].sort((a, b) => a - b)
    const between = (slice.endedAt - slice.startedAt) / slice.durations.length - mean(slice.durations)
    console.log(
      `    actions ${grouped(from + 1)}–${grouped(from + slice.durations.length)}: to the thread median ${ms(percentile(sorted, 0.5))}, ` +
        `mean ${ms(mean(slice.durations))}; between one drawn and the next dispatched ${ms(between)}; ` +
        `the thread draws ${grouped(slice.entriesDrawn)} entries, the page ${grouped(slice.elements)} elements`,
    )
  }
  return { durations, startedAt, endedAt }
}

function reportDispatches(what, { durations, startedAt, endedAt }, resolution) {
  const skipped = Math.min(WARM_UP, Math.floor(durations.length / 10))
  const counted = durations.slice(skipped).sort((a, b) => a - b)
  const median = percentile(counted, 0.5)
  const over = median <= TARGET_MS ? '' : ' — over target'
  console.log(`${what}: ${grouped(durations.length)} actions, a payment every ${PAYMENT_EVERY}th and the rest messages, into the open thread`)
  console.log(
    `  a dispatch to the thread showing it: median ${ms(median)}, 95th percentile ${ms(percentile(counted, 0.95))}, max ${ms(counted.at(-1))}, ` +
      `mean ${ms(mean(counted))} over ${grouped(counted.length)} (the first ${skipped} warm the page up; target ≤ ${TARGET_MS} ms median)${over}`,
  )
  // A clock read in whole steps gives each sample to a step either way; the mean of many
  // is still the mean, the median and the percentiles are whole steps.
  console.log(`  the page's clock moves in steps of ${ms(resolution)}`)
  const slowest = durations
    .map((duration, index) => ({ duration, index }))
    .sort((a, b) => b.duration - a.duration)
    .slice(0, 5)
  console.log(`  slowest: ${slowest.map(({ duration, index }) => `#${index + 1} ${ms(duration)}`).join(', ')}`)
  const between = (endedAt - startedAt) / durations.length - mean(durations)
  console.log(
    `  all drawn ${((endedAt - startedAt) / 1000).toFixed(2)} s after the first dispatch; ` +
      `between one drawn and the next dispatched (the event loop's turn): ${ms(between)} on average`,
  )
}

function reportBatches(run, { durations, startedAt }, count) {
  const answered = run.batches.map((batch) => batch.answeredMs).filter((value) => value !== null).sort((a, b) => a - b)
  console.log(
    `  all committed by the host ${((run.committedAt - startedAt) / 1000).toFixed(2)} s after the first dispatch, ` +
      `in ${grouped(run.batches.length)} batches (${(count / run.batches.length).toFixed(1)} actions a batch on average)`,
  )
  if (answered.length) {
    console.log(
      `  a batch handed over to its answer (committed with its fsync): median ${ms(percentile(answered, 0.5))}, ` +
        `95th percentile ${ms(percentile(answered, 0.95))}, max ${ms(answered.at(-1))}`,
    )
  }
  const snapshots = run.batches.filter((batch) => batch.snapshot)
  if (snapshots.length) {
    const during = snapshots.map(({ during, answeredMs }) => {
      const when = during < 0 ? 'between dispatches' : `during #${during + 1} (${ms(durations[during])})`
      return `${when}, answered in ${answeredMs === null ? '—' : ms(answeredMs)}`
    })
    console.log(`  batches that carried a snapshot: ${during.join('; ')}`)
  }
}

// The same actions on the sample itself, which keeps nothing: what the page costs
// without the journal, to set the kept business's figures beside.
async function unkeptRun(count) {
  const window = await driver.openWindow()
  try {
    await window.open({ route: `/order/${ORDER}` })
    await window.find('.thread .msgs')
    const resolution = await window.evaluate(clockResolution)
    reportDispatches('the kulfi sample, not kept', await runSlices(window, count), resolution)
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
    const expected = keptBefore + actions + SINGLE_ACTIONS
    const resolution = await window.evaluate(clockResolution)
    await window.evaluate(watchBatches)
    console.log(`a kept copy of kulfi, slice by slice:`)
    const drawn = await runSlices(window, actions)
    const burst = await runInPage(window, awaitCommitted, { businessId, expected: keptBefore + actions })
    reportDispatches('a kept copy of kulfi', drawn, resolution)
    reportBatches(burst, drawn, actions)
    await window.evaluate(watchBatches)
    const single = await runInPage(
      window,
      timeToCommitted,
      { orderId: ORDER, from: actions, count: SINGLE_ACTIONS, paymentEvery: PAYMENT_EVERY, pauseMs: SINGLE_PAUSE_MS },
      nthAction,
    )
    const run = await runInPage(window, awaitCommitted, { businessId, expected })
    const sorted = [...single].sort((a, b) => a - b)
    console.log(
      `  then ${SINGLE_ACTIONS} actions one at a time, ${SINGLE_PAUSE_MS} ms apart: a dispatch to the host's answer that it is committed, ` +
        `median ${ms(percentile(sorted, 0.5))}, 95th percentile ${ms(percentile(sorted, 0.95))}, max ${ms(sorted.at(-1))} (target ≤ ${COMMIT_TARGET_MS} ms median)`,
    )
    console.log(
      `  the host's count: ${grouped(run.kept)} = ${grouped(keptBefore)} kept before + ${grouped(actions)} + ${SINGLE_ACTIONS}: ${run.kept === expected ? 'yes' : 'NO'}`,
    )
    if (run.failure) console.log(`  the page says: ${run.failure}`)
    return { businessId, expected, messagesExpected: messagesBefore + actions + SINGLE_ACTIONS, committed: run.kept === expected }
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
    const { shown: newest } = nthAction(actions + SINGLE_ACTIONS - 1, ORDER, PAYMENT_EVERY)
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
