// One business worked at once on two real windows and a headless device, as its people
// would: the owner connects it to a server and invites the kitchen and the delivery
// rider; the kitchen moves on an order the owner took and the owner sees it at once; the
// rider's device goes away for a while and catches up; the server is killed outright and
// every window reconnects by itself, sending what waited. In the end every device holds the
// server's business byte for byte.
import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { join } from 'node:path'
import { dispatchAll, keepCopyFromPicker } from './keptBusiness.mjs'
import { startHeadlessDevice, startSyncServer } from './syncServer.mjs'
import { startWindowDriver } from './windowDriver.mjs'

const ORDER = { id: 'o-window-1', title: 'Kesar kulfi — 40 pcs for the window test', client: 'Hotel Shreemaya' }
// The actions of the random day, from all three devices.
const RANDOM_DAY = 2000
const RIDER_NOTE = 'Delivered at the gate, signed for by the guard'
// Each window's wait for a change another device made.
const SEEN_WITHIN = 10_000

async function goTo(window, route) {
  await window.evaluate((hash) => {
    location.hash = hash
  }, `#${route}`)
  await window.find('.shell')
}

async function pressRow(window, text) {
  await window.waitFor(
    (wanted) => {
      const row = [...document.querySelectorAll('.bizrow')].find((candidate) => candidate.textContent.includes(wanted))
      row?.click()
      return Boolean(row)
    },
    [text],
    `the picker has no row “${text}”`,
  )
}

async function pressButton(window, scope, text) {
  await window.waitFor(
    (css, wanted) => {
      const button = [...document.querySelectorAll(`${css} button`)].find(
        (candidate) => candidate.textContent.trim() === wanted && !candidate.disabled,
      )
      button?.click()
      return Boolean(button)
    },
    [scope, text],
    `no “${text}” to press in ${scope}`,
  )
}

async function connected(window) {
  await window.waitFor(
    () => {
      // A connect reloads the page: the store is there again once the page has started.
      const state = window.ondaroProbe?.store?.syncState()
      return document.querySelector('.syncline')?.textContent === 'Connected' && state?.waiting === 0
    },
    [],
    'the window did not come to “Connected” with nothing waiting',
    60_000,
  )
}

// Invites a person from the owner's business screen, as the owner does, and reads the code.
async function inviteFromScreen(owner, personId) {
  await goTo(owner, '/business')
  await owner.click(`[data-invite="${personId}"]`)
  return owner.waitFor(
    () => {
      const shown = document.querySelector('.invitecode')?.textContent.trim() ?? ''
      return /^[0-9A-Z]{4}-[0-9A-Z]{4}-[0-9A-Z]{4}$/.test(shown) ? shown : null
    },
    [],
    'no invite code was shown',
  )
}

async function joinFromPicker(window, address, code) {
  await window.click('.shead .biz')
  await pressRow(window, 'Join a business')
  await window.type('[data-join="address"]', address)
  await window.type('[data-join="code"]', code)
  await pressButton(window, '.sheet', 'Join')
  await window.waitFor(
    () => /^\?business=[0-9a-f]{32}$/.test(location.search) && document.querySelector('.shell') !== null,
    [],
    'the joined business did not open',
    30_000,
  )
  await connected(window)
}

async function orderStage(window, id) {
  return window.evaluate((orderId) => {
    const { orders } = JSON.parse(window.ondaroProbe.store.exportText())
    return orders.find((order) => order.id === orderId)?.stageId ?? null
  }, id)
}

// Where two devices' shared bytes part, to say in a failure rather than print them whole.
function firstDifference(a, b) {
  const [x, y] = [Buffer.from(a, 'base64'), Buffer.from(b, 'base64')]
  let at = 0
  while (at < x.length && at < y.length && x[at] === y[at]) at += 1
  const around = (bytes) => JSON.stringify(bytes.subarray(Math.max(0, at - 40), at + 40).toString('latin1'))
  return `${x.length} and ${y.length} bytes, first apart at ${at}: ${around(x)} against ${around(y)}`
}

// Every device holds the server's business once each has caught up with the others.
async function expectOneBusiness(owner, kitchen, rider) {
  const seqs = await Promise.all([owner, kitchen].map((window) => window.evaluate(() => window.ondaroProbe.store.syncState().seq)))
  assert.equal(seqs[0], seqs[1], 'the windows hold different counts of confirmed entries')
  for (const started = Date.now(); (await rider.idle()) !== seqs[0]; ) {
    assert.ok(Date.now() - started < SEEN_WITHIN, 'the headless device never caught up with the windows')
  }
  const shared = await Promise.all([sharedOf(owner), sharedOf(kitchen), rider.shared()])
  assert.ok(shared[0].length > 0)
  assert.ok(shared[1] === shared[0], `the kitchen’s window holds another business than the owner’s: ${firstDifference(shared[1], shared[0])}`)
  assert.ok(shared[2] === shared[0], `the headless device holds another business than the owner’s: ${firstDifference(shared[2], shared[0])}`)
}

// The same run of picks from the same seed, so a failure can be run again.
function randomPicker(seed) {
  let state = seed
  return (count) => {
    state = (state * 1103515245 + 12345) % 2147483648
    return state % count
  }
}

async function sharedOf(window) {
  return window.evaluate(() => window.ondaroProbe.store.syncShared())
}

describe('a business on two real windows and a headless device', { timeout: 600_000 }, () => {
  let server
  let ownerDriver
  let kitchenDriver
  let rider
  before(async () => {
    server = startSyncServer()
    ownerDriver = await startWindowDriver()
    kitchenDriver = await startWindowDriver()
  })
  after(async () => {
    rider?.end()
    await ownerDriver?.stop()
    await kitchenDriver?.stop()
    server?.stop()
  })

  test('the kitchen moves what the owner took, a device away catches up, and a killed server loses nothing confirmed', async () => {
    const folder = process.env.ONDARO_WINDOW_SHOTS || ownerDriver.scratch.root
    const owner = await ownerDriver.openWindow()
    const kitchen = await kitchenDriver.openWindow()
    const shot = (window, name) => window.screenshot(join(folder, `sync-${name}.png`))
    try {
      const keptId = await keepCopyFromPicker(owner)
      await goTo(owner, '/business')
      await owner.type('[data-connect="address"]', server.url)
      await pressButton(owner, '.devicecard', 'Connect')
      await connected(owner)

      const kitchenCode = await inviteFromScreen(owner, 'm-suresh')
      await shot(owner, 'invite')
      const { code: riderCode } = await owner.evaluate(
        (id) => window.ondaroHost.invoke('sync_invite', { id, person: 'm-ravi' }),
        keptId,
      )

      await kitchen.resize(390, 844)
      await joinFromPicker(kitchen, server.url, kitchenCode)
      assert.equal(await kitchen.evaluate(() => window.ondaroProbe.store.syncState().person), 'm-suresh')
      assert.equal(await kitchen.evaluate(() => document.querySelector('select') === null), true, 'a signed-in device offers no persona switch')

      rider = startHeadlessDevice(server.url)
      rider.send({ join: riderCode })
      await rider.idle()

      // The owner takes an order and hands it to the kitchen.
      await dispatchAll(owner, [
        { type: 'CREATE_ORDER', id: ORDER.id, clientName: ORDER.client, title: ORDER.title, valuePaise: 480000, due: Date.now() + 86_400_000 },
        { type: 'MOVE_STAGE', orderId: ORDER.id, toStageId: 'confirmed' },
      ])
      await kitchen.waitFor(
        (title) => document.body.textContent.includes(title),
        [ORDER.title],
        'the kitchen never saw the order the owner took',
        SEEN_WITHIN,
      )
      await shot(kitchen, 'kitchen-queue')
      // The kitchen moves it on from its queue, as its people do.
      await kitchen.waitFor(
        (title) => {
          const card = [...document.querySelectorAll('.qcard')].find((candidate) => candidate.textContent.includes(title))
          const next = card?.querySelector('.btn.p')
          next?.click()
          return Boolean(next)
        },
        [ORDER.title],
        'the kitchen’s queue offers no next step for the order',
      )
      await owner.waitFor(
        (id) => JSON.parse(window.ondaroProbe.store.exportText()).orders.find((order) => order.id === id)?.stageId === 'making',
        [ORDER.id],
        'the owner never saw the kitchen’s move',
        SEEN_WITHIN,
      )
      await owner.open({ business: keptId, route: `/order/${ORDER.id}` })
      await connected(owner)
      await shot(owner, 'owner-thread')

      // The rider's device goes away; work goes on without it, and it works on its own.
      rider.send({ offline: true })
      for (let i = 0; i < 5; i += 1) {
        rider.send({ dispatch: { type: 'SEND_CHANNEL', teamId: 'delivery', text: `On the way, round ${i + 1}` } })
      }
      rider.send({ dispatch: { type: 'SEND_MESSAGE', orderId: 'o8', kind: 'text', text: RIDER_NOTE } })
      await dispatchAll(owner, [{ type: 'SEND_MESSAGE', orderId: ORDER.id, kind: 'text', text: 'Dry ice packed ✓' }])
      await dispatchAll(kitchen, [{ type: 'SEND_CHANNEL', teamId: 'kitchen', text: 'Kesar batch started' }])
      rider.send({ offline: false })
      await rider.idle()
      await owner.waitFor(
        (note) => window.ondaroProbe.store.exportText().includes(note),
        [RIDER_NOTE],
        'the owner never saw what the rider wrote while away',
        SEEN_WITHIN,
      )

      // The server is killed outright; the windows go on, and what waits goes when it is back.
      server.kill()
      await owner.waitFor(() => document.querySelector('.syncline')?.textContent.startsWith('Offline'), [], 'the owner’s window never said it was offline', 30_000)
      await dispatchAll(owner, [
        { type: 'SEND_MESSAGE', orderId: ORDER.id, kind: 'text', text: 'Said while the server was down' },
        { type: 'MOVE_STAGE', orderId: 'o6', toStageId: 'confirmed' },
      ])
      await dispatchAll(kitchen, [{ type: 'MOVE_STAGE', orderId: ORDER.id, toStageId: 'ready' }])
      await owner.waitFor(() => document.querySelector('.syncline')?.textContent.includes('2 changes waiting'), [], 'the owner’s window does not count the 2 changes waiting')
      await shot(owner, 'owner-offline')
      await shot(kitchen, 'kitchen-offline')
      server.start()
      await connected(owner)
      await connected(kitchen)
      await rider.idle()
      assert.equal(await orderStage(owner, ORDER.id), 'ready', 'the kitchen’s move made while the server was down was lost')
      await shot(owner, 'owner-back')
      await shot(kitchen, 'kitchen-back')

      await expectOneBusiness(owner, kitchen, rider)

      // A day of random actions from all three at once, each device's own person's.
      const pick = randomPicker(2027)
      for (let i = 0; i < RANDOM_DAY; i += 1) {
        const action = await rider.random(2027)
        const device = pick(3)
        if (device === 2) rider.send({ dispatch: action })
        else await (device === 0 ? owner : kitchen).evaluate((one) => void window.ondaroProbe.store.dispatch(one), action)
      }
      await connected(owner)
      await connected(kitchen)
      await expectOneBusiness(owner, kitchen, rider)
      await shot(owner, 'owner-after-day')
      await shot(kitchen, 'kitchen-after-day')
    } finally {
      await owner.close()
      await kitchen.close()
    }
  })
})
