// The page's bridge to a synced business, against the WebAssembly core the page runs:
// ui/bridge/core.ts as the page has it (its types taken out), the doors' answers of the
// shapes it declares, and two devices that hear the same entries holding one business.
import assert from 'node:assert/strict'
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { describe, test } from 'node:test'
import { transformWithOxc } from 'vite'

const BRIDGE = fileURLToPath(new URL('../bridge/', import.meta.url))
const KULFI = readFileSync(fileURLToPath(new URL('../../demos/kulfi.json', import.meta.url)), 'utf8')

// core.ts without its types, importing the built core by its full path.
async function bridge() {
  const source = readFileSync(join(BRIDGE, 'core.ts'), 'utf8')
  const { code } = await transformWithOxc(source, 'core.ts')
  const folder = mkdtempSync(join(tmpdir(), 'sync-doors-'))
  const file = join(folder, 'core.mjs')
  writeFileSync(file, code.replace('./wasm/ondaro-core.mjs', join(BRIDGE, 'wasm/ondaro-core.mjs')))
  return import(file)
}

const { startCore } = await bridge()
const wasm = await WebAssembly.compile(readFileSync(join(BRIDGE, 'wasm/ondaro-core.wasm')))
const bytesOf = (base64) => Uint8Array.from(Buffer.from(base64, 'base64'))

// Kulfi as the owner uploads it: every device starts from the same snapshot.
const loader = await startCore(wasm)
assert.equal(loader.load(KULFI), '')
const KEPT = bytesOf(loader.save())

// A device of kulfi signed in as `person`.
async function device(person, number) {
  const core = await startCore(wasm)
  assert.equal(core.open(KEPT, '[]'), '')
  assert.equal(core.syncStart({ person, device: number, seq: 0, nextCid: 1, pending: [] }), '')
  return core
}

const applied = (seq, by, device, push) => ({ type: 'applied', seq, by, device, cid: push.cid, at: push.at, action: push.action })
const orderStage = (core, id) => JSON.parse(core.viewText('orderThread', JSON.stringify({ orderId: id }))).status.text

describe('the sync doors', () => {
  test('a signed-in device sends only what the business shares and keeps its own person', async () => {
    const kitchen = await device('m-suresh', 2)
    assert.deepEqual(kitchen.syncState(), { person: 'm-suresh', device: 2, seq: 0, waiting: 0, nextCid: 1 })

    assert.equal(kitchen.dispatch({ type: 'MOVE_STAGE', orderId: 'o1', toStageId: 'ready' }), true)
    const push = kitchen.syncPush()
    assert.equal(push.cid, 1)
    assert.deepEqual(push.action, { type: 'MOVE_STAGE', orderId: 'o1', toStageId: 'ready' })
    assert.equal(typeof push.at, 'number')
    assert.equal(kitchen.dispatchClock(), push.at)
    assert.equal(orderStage(kitchen, 'o1'), 'Ready')

    for (const local of [{ type: 'SET_SEEN', key: 'o:o1' }, { type: 'SET_VIEWER', id: 'owner' }]) {
      assert.equal(kitchen.dispatch(local), true, JSON.stringify(local))
      assert.equal(kitchen.syncPush(), null, JSON.stringify(local))
    }
    assert.equal(JSON.parse(kitchen.viewText('toast', '{}')).text, "You're signed in as Suresh on this device. ✕")
    assert.equal(kitchen.syncState().waiting, 1)

    assert.deepEqual(kitchen.syncReceive(applied(1, 'm-suresh', 2, push)), { changed: true, moved: [], waiting: 0, seq: 1 })
    assert.equal(orderStage(kitchen, 'o1'), 'Ready')
    // Heard again, it changes nothing.
    assert.equal(kitchen.syncReceive(applied(1, 'm-suresh', 2, push)).changed, false)
  })

  test('a refusal undoes the action on the device', async () => {
    const kitchen = await device('m-suresh', 2)
    kitchen.dispatch({ type: 'MOVE_STAGE', orderId: 'o1', toStageId: 'ready' })
    const { cid } = kitchen.syncPush()
    const received = kitchen.syncReceive({ type: 'refused', cid, text: 'Someone moved that order first.' })
    assert.deepEqual(received, { changed: true, moved: [], waiting: 0, seq: 0 })
    assert.equal(orderStage(kitchen, 'o1'), 'Making')
  })

  test('an event that cannot be read is refused with the reason and changes nothing', async () => {
    const kitchen = await device('m-suresh', 2)
    for (const [event, reason] of [
      [{ type: 'applied', seq: 0 }, "The applied message's seq must be a whole number from 1"],
      [{ type: 'push', cid: 1, action: {} }, 'The message\'s type "push" is not one the server sends'],
      [[1], 'The message must be an object'],
    ]) {
      const received = kitchen.syncReceive(event)
      assert.equal(received.changed, false)
      assert.ok(received.error?.startsWith(reason), `${JSON.stringify(event)}: ${received.error}`)
    }
    assert.equal(kitchen.syncState().seq, 0)
  })

  test('a start that is not one is refused and nothing syncs', async () => {
    const core = await startCore(wasm)
    core.load(KULFI)
    for (const start of [
      {},
      { person: 'owner', device: 0, seq: 0, nextCid: 1, pending: [] },
      { person: 'owner', device: 1, seq: 0, nextCid: 1, pending: [{ cid: 2, action: {}, at: 1, seq: 0 }, { cid: 2, action: {}, at: 1, seq: 0 }] },
      { person: 'owner', device: 1, seq: 0, nextCid: 1, pending: [{ cid: 1, action: {}, at: 1 }] },
      { person: '', device: 1, seq: 0, nextCid: 1, pending: [] },
    ]) {
      assert.notEqual(core.syncStart(start), '', JSON.stringify(start))
      assert.equal(core.syncState(), null)
      assert.equal(core.syncSnapshot(), null)
    }
  })

  test('two devices hearing the same entries hold the same business, and a kept snapshot opens again', async () => {
    const owner = await device('owner', 1)
    const delivery = await device('m-ravi', 3)
    owner.dispatch({ type: 'SEND_CHANNEL', teamId: 'delivery', text: 'Scooter 2 is fixed' })
    const ownerPush = owner.syncPush()
    delivery.dispatch({ type: 'SEND_CHANNEL', teamId: 'delivery', text: 'On my way' })
    const deliveryPush = delivery.syncPush()
    const log = [applied(1, 'owner', 1, ownerPush), applied(2, 'm-ravi', 3, deliveryPush)]
    for (const entry of log) {
      owner.syncReceive(entry)
      delivery.syncReceive(entry)
    }
    const same = (a, b) => a.length > 0 && a === b
    assert.ok(same(owner.syncShared(), delivery.syncShared()), 'two devices hold two businesses')

    const kept = delivery.syncSnapshot()
    assert.equal(kept.seq, 2)
    const reopened = await startCore(wasm)
    assert.equal(reopened.open(bytesOf(kept.snapshot), '[]'), '')
    assert.equal(reopened.syncStart({ person: 'm-ravi', device: 3, seq: kept.seq, nextCid: 2, pending: [] }), '')
    assert.ok(same(reopened.syncShared(), delivery.syncShared()), 'the kept snapshot opened as another business')

    // A welcome with the server's snapshot starts a device over from it.
    const restarted = await device('m-ravi', 3)
    const welcome = { type: 'welcome', business: '0123456789abcdef0123456789abcdef', name: 'Matka Kulfi House', city: 'Pune',
      device: 3, person: 'm-ravi', seq: 2, snapshot: kept.snapshot }
    assert.deepEqual(restarted.syncReceive(welcome), { changed: true, moved: [], waiting: 0, seq: 2 })
    assert.ok(same(restarted.syncShared(), delivery.syncShared()), 'the welcome started the device on another business')
  })
})
