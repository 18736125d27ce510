// Opens the page on the kulfi sample with a syncing host, and from there on the sample
// kept on this machine or connected to a server the test plays.
import { openOrderPage } from './orderPage.mjs'
import { ADDRESS, installSyncingHost } from './syncingHost.mjs'
import { WIDE } from './shellPage.mjs'

export const KEPT_ID = 'a'.repeat(32)

// The kulfi sample opened with a syncing host, and the snapshot the core writes of it.
export async function openSample(harness, viewport) {
  let host
  const shell = await openOrderPage(harness, {
    viewport,
    holdClock: false,
    beforeLoad: async (page) => {
      host = await installSyncingHost(page)
    },
  })
  const snapshot = await shell.page.evaluate(() => window.ondaroProbe.store.save())
  return { ...shell, host, snapshot }
}

// Waits for the page the press loads to be drawn.
export async function reopened(shell, press) {
  await Promise.all([shell.page.waitForEvent('load'), press()])
  await shell.page.locator('.shell').waitFor()
}

export async function openBusinessAt(shell, path) {
  await shell.page.goto(new URL(`?business=${KEPT_ID}${path}`, shell.page.url()).href)
  await shell.page.locator('.shell').waitFor()
}

// The sample kept on this machine, not connected, opened on the business screen.
export async function openKept(harness, viewport) {
  const shell = await openSample(harness, viewport)
  shell.host.created.push({ id: KEPT_ID, name: 'Matka Kulfi House', city: 'Pune', snapshot: shell.snapshot, journal: [] })
  await openBusinessAt(shell, '#/business')
  return shell
}

// The sample as a business this device is signed in to as `person`, at `path`; `pending`
// are the device's own actions the host still holds for the server.
export async function openConnected(harness, { viewport = WIDE, person = 'owner', path = '#/', pending = [] } = {}) {
  const shell = await openSample(harness, viewport)
  shell.host.created.push({
    id: KEPT_ID,
    name: 'Matka Kulfi House',
    city: 'Pune',
    snapshot: shell.snapshot,
    journal: [],
    pushed: [...pending],
    decided: new Set(),
    snapshots: [],
    sync: { address: ADDRESS, business: 'b'.repeat(32), person, device: 1, seq: 0, nextCid: pending.length + 1 },
  })
  await openBusinessAt(shell, path)
  const kept = shell.host.created.find((business) => business.id === KEPT_ID)
  const emit = (events) => shell.host.emit(KEPT_ID, events)
  return { ...shell, kept, emit }
}

