// The host killed outright in the middle of a burst of actions: on the next start every
// action it had answered for is there, in the order dispatched, with nothing after a
// gap, and the business is exactly what those actions make of the business kept.
import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { waitUntil } from './deadline.mjs'
import { keepCopyFromPicker, keptSoFar } from './keptBusiness.mjs'
import { startWindowDriver } from './windowDriver.mjs'

const BURST = 1000
// The kill comes once the host has answered for at least this many.
const ANSWERED_BEFORE_KILL = 300

// The burst's i-th action: messages in the order threads, posts in the team channels
// and expenses, every one of them a change.
function burstAction(i) {
  const orders = ['o1', 'o2', 'o3', 'o4', 'o5', 'o6', 'o8']
  const teams = ['kitchen', 'delivery', 'accounts']
  switch (i % 5) {
    case 3:
      return { type: 'SEND_CHANNEL', teamId: teams[i % teams.length], text: `Burst ${i}` }
    case 4:
      return { type: 'ADD_EXPENSE', label: `Burst expense ${i}`, amountPaise: 100 * (i + 1) }
    default:
      return { type: 'SEND_MESSAGE', orderId: orders[i % orders.length], kind: 'text', text: `Burst ${i}` }
  }
}

// Dispatches the actions in the page as fast as it takes them, letting its other tasks
// (the journal handing batches to the host) run every few actions. Runs in the page.
function startBurst(actions) {
  ;(async () => {
    for (let i = 0; i < actions.length; i++) {
      window.ondaroProbe.store.dispatch(actions[i])
      if (i % 20 === 19) await new Promise((resolve) => setTimeout(resolve, 0))
    }
  })()
}

// The state as the core writes it, the notices on screen dismissed: a business opened
// shows none of those it showed before. Runs in the page.
function savedWithoutNotices() {
  const store = window.ondaroProbe.store
  while (store.dispatch({ type: 'DISMISS_TOAST' }));
  return store.save()
}

// Dispatches each journal entry's action with the clock reading what it read then. Runs
// in the page.
function dispatchAsKept(entries) {
  const realNow = Date.now
  try {
    for (const { action, at } of entries) {
      Date.now = () => at
      if (!window.ondaroProbe.store.dispatch(action)) throw new Error(`the core refused ${JSON.stringify(action)}`)
    }
  } finally {
    Date.now = realNow
  }
}

// The business's snapshot and journal as the host hands them to the page; the snapshot in
// base64, as keep_create takes it. Runs in the page.
async function keptContents(id) {
  const { snapshotAt, journal } = await window.ondaroHost.invoke('keep_open', { id })
  const bytes = new Uint8Array(await (await fetch(snapshotAt)).arrayBuffer())
  let characters = ''
  for (const byte of bytes) characters += String.fromCharCode(byte)
  return { snapshot: btoa(characters), journal }
}

describe('a kept business killed mid-burst', { timeout: 240_000 }, () => {
  let driver
  before(async () => {
    driver = await startWindowDriver()
  })
  after(() => driver?.stop())

  test('keeps every action the host answered for, in order, and opens as their replay', async (t) => {
    const dataDir = driver.scratch.freshDataDir()
    const actions = Array.from({ length: BURST }, (_, i) => burstAction(i))
    let id
    let answered
    const first = await driver.openWindow({ dataDir })
    try {
      id = await keepCopyFromPicker(first)
      assert.equal(await keptSoFar(first, id), 0)
      await first.evaluate(startBurst, actions)
      answered = await waitUntil(
        async () => {
          const count = await keptSoFar(first, id)
          return count >= ANSWERED_BEFORE_KILL ? count : null
        },
        { timeout: 60_000, interval: 5, message: `the host did not answer for ${ANSWERED_BEFORE_KILL} actions` },
      )
      await driver.killHost()
    } finally {
      await first.close().catch(() => undefined)
    }

    const second = await driver.openWindow({ dataDir })
    try {
      assert.equal(await second.evaluate(() => location.search), `?business=${id}`, 'the next start did not open the kept business')
      const opened = await second.evaluate(savedWithoutNotices)
      const { snapshot, journal } = await second.evaluate(keptContents, id)
      const entries = journal.map((entry) => JSON.parse(entry))
      const kept = entries.map((entry) => entry.action)
      assert.ok(kept.length >= answered, `the host answered for ${answered} actions and kept ${kept.length}`)
      assert.ok(kept.length < BURST, 'the burst was over before the kill')
      assert.deepEqual(kept, actions.slice(0, kept.length), 'the kept actions are not the first ones dispatched, in order')
      t.diagnostic(`answered for ${answered} before the kill, kept ${kept.length}`)

      // The same business kept again from where it began, and the same actions dispatched
      // there at the clocks they read: it must be the business opened.
      const replica = await second.evaluate(
        (text) => window.ondaroHost.invoke('keep_create', { name: 'Replay', city: 'Pune', snapshot: text }),
        snapshot,
      )
      await second.open({ business: replica.id })
      await second.evaluate(dispatchAsKept, entries)
      const replayed = await second.evaluate(savedWithoutNotices)
      assert.equal(opened, replayed, 'the business opened is not the replay of the actions kept')
    } finally {
      await second.close()
    }
  })
})
