// Opening a kept business of the generated 10,000-order business in the real window, from
// the navigation's start to the owner's inbox drawn: once as its snapshot alone, once with a
// journal of random actions after it. Run after a build:
//   node ui/bench/window-open.mjs [rounds (10)] [actions (2000)] [orders (10000)]
// The host is a copy of the built one (ONDARO_HOST_BINARY, else build/native/host/ondaro), so
// a rebuild meanwhile changes nothing under the window; the business is written by
// make_kept_business (ONDARO_MAKE_KEPT_BUSINESS, else build/native/host/bench/).
//
// The parts, each from inside the page: when everything the first drawing waits for had
// arrived (the host's answer to keep_open, the compiled core, the fonts), the core building
// the state (reading the snapshot and replaying the journal, 'ondaro:build-state'), and the
// drawing after it until the frame that shows the inbox has been painted. The host's answer
// alone is timed apart, asked again from the page once the business is open, and so is the
// snapshot fetched after it: the state alone, since the host keeps the dataset as loaded
// apart.
import { execFileSync } from 'node:child_process'
import { copyFileSync, existsSync, mkdtempSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { hostBinary, startWindowDriver } from '../window/windowDriver.mjs'

const rounds = Number(process.argv[2] ?? 10)
const actions = Number(process.argv[3] ?? 2000)
const orders = Number(process.argv[4] ?? 10_000)

const MAKER =
  process.env.ONDARO_MAKE_KEPT_BUSINESS || fileURLToPath(new URL('../../build/native/host/bench/make_kept_business', import.meta.url))
const APP = 'ondaro://app/index.html'

function makeBusiness(dataDir, journalLength) {
  if (!existsSync(MAKER)) throw new Error(`no ${MAKER}: build the target make_kept_business, or set ONDARO_MAKE_KEPT_BUSINESS`)
  const args = ['--data-dir', dataDir, '--orders', String(orders), '--actions', String(journalLength)]
  return execFileSync(MAKER, args, { encoding: 'utf8' }).trim()
}

// Runs in the page once it has loaded: waits, frame by frame, for the inbox's first row, and
// answers just after the frame that shows it has been painted.
function inboxDrawn() {
  return new Promise((resolve) => {
    const alreadyDrawn = document.querySelector('.home .orow') !== null
    const look = () => {
      const failure = document.querySelector('.loadfail')
      if (failure) return resolve({ failure: failure.textContent })
      if (!document.querySelector('.home .orow')) return requestAnimationFrame(look)
      setTimeout(() => {
        const build = performance.getEntriesByName('ondaro:build-state')[0]
        resolve({ drawn: performance.now(), alreadyDrawn, buildStart: build.startTime, buildDuration: build.duration })
      })
    }
    look()
  })
}

let navigations = 0

async function openOnce(window, id) {
  // A query of its own each time: the same address again would only move to its fragment.
  navigations += 1
  await window.goto(`${APP}?business=${id}&navigation=${navigations}#/`)
  const seen = await window.evaluate(inboxDrawn)
  if (seen.failure) throw new Error(`the business did not open: ${seen.failure}`)
  return {
    total: seen.drawn,
    waited: seen.buildStart,
    build: seen.buildDuration,
    draw: seen.drawn - seen.buildStart - seen.buildDuration,
    alreadyDrawn: seen.alreadyDrawn,
  }
}

// Runs in the page: the host's answer to keep_open and the snapshot fetched after it, as
// the page receives them.
async function keepOpenTime(id) {
  const started = performance.now()
  const contents = await window.ondaroHost.invoke('keep_open', { id })
  const answered = performance.now()
  const snapshot = await (await fetch(contents.snapshotAt)).arrayBuffer()
  const fetched = performance.now()
  return { open: answered - started, fetch: fetched - answered, snapshotLength: snapshot.byteLength, journal: contents.journal.length }
}

function spread(values) {
  const sorted = [...values].sort((a, b) => a - b)
  return { median: sorted[Math.floor(sorted.length / 2)], min: sorted[0], max: sorted.at(-1) }
}

function line(label, values) {
  const { median, min, max } = spread(values)
  return `  ${label.padEnd(46)} ${median.toFixed(1).padStart(7)} ms (min ${min.toFixed(1)}, max ${max.toFixed(1)})`
}

async function measure(window, id, title) {
  await openOnce(window, id)
  const samples = []
  for (let round = 0; round < rounds; round++) samples.push(await openOnce(window, id))
  const answers = []
  for (let round = 0; round < rounds; round++) answers.push(await window.evaluate(keepOpenTime, id))
  const early = samples.filter((sample) => sample.alreadyDrawn).length
  console.log(`${title}, median of ${rounds} openings:`)
  console.log(line('navigation start → inbox drawn', samples.map((s) => s.total)))
  console.log(line('  navigation start → all the drawing waits for', samples.map((s) => s.waited)))
  console.log(line('  core builds the state (ondaro:build-state)', samples.map((s) => s.build)))
  console.log(line('  state built → inbox painted', samples.map((s) => s.draw)))
  const { snapshotLength, journal } = answers[0]
  console.log(line(`host's keep_open answer alone (${journal} actions)`, answers.map((a) => a.open)))
  console.log(line(`  the snapshot fetched after it (${(snapshotLength / 1e6).toFixed(1)} MB)`, answers.map((a) => a.fetch)))
  if (early) console.log(`  (${early} of ${rounds} drew before the page could be watched: their total is the moment it was looked at)`)
  return samples
}

const scratch = mkdtempSync(join(tmpdir(), 'ondaro-window-open-'))
const host = join(scratch, 'ondaro')
copyFileSync(hostBinary(), host)
process.env.ONDARO_HOST_BINARY = host
const driver = await startWindowDriver()
try {
  const dataDir = driver.scratch.freshDataDir()
  const plain = makeBusiness(dataDir, 0)
  const journalled = actions > 0 ? makeBusiness(dataDir, actions) : null
  const window = await driver.openWindow({ dataDir })
  try {
    const count = orders.toLocaleString('en')
    const snapshotOnly = await measure(window, plain, `kept business of ${count} orders, snapshot only`)
    if (journalled) {
      const withJournal = await measure(window, journalled, `kept business of ${count} orders + ${actions.toLocaleString('en')} journal actions`)
      const replay = spread(withJournal.map((s) => s.build)).median - spread(snapshotOnly.map((s) => s.build)).median
      console.log(`replaying ${actions.toLocaleString('en')} actions in the page, from the medians: ${replay.toFixed(1)} ms`)
    }
  } finally {
    await window.close()
  }
} finally {
  await driver.stop()
  rmSync(scratch, { recursive: true, force: true })
}
