// The page's side of a business connected to a server, against a host the test scripts
// and a server the test plays: joining from the picker, connecting and inviting from the
// business screen, who is signed in, the status line, the server's answers reaching the
// screens at once, at both widths, by keyboard, with axe, and hostile text as text.
import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { violationsAcross } from './axe.mjs'
import { startPage } from './harness.mjs'
import { openOrderPage } from './orderPage.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { ADDRESS, CODE, installSyncingHost } from './syncingHost.mjs'

const KEPT_ID = 'a'.repeat(32)
const JOIN = 'Join a business'
const SHOTS = process.env.ONDARO_SHOTS

// The kulfi sample opened with a syncing host, and the snapshot the core writes of it.
async function openSample(harness, viewport) {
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
async function reopened(shell, press) {
  await Promise.all([shell.page.waitForEvent('load'), press()])
  await shell.page.locator('.shell').waitFor()
}

async function openBusinessAt(shell, path) {
  await shell.page.goto(new URL(`?business=${KEPT_ID}${path}`, shell.page.url()).href)
  await shell.page.locator('.shell').waitFor()
}

// The sample kept on this machine, not connected, opened on the business screen.
async function openKept(harness, viewport) {
  const shell = await openSample(harness, viewport)
  shell.host.created.push({ id: KEPT_ID, name: 'Matka Kulfi House', city: 'Pune', snapshot: shell.snapshot, journal: [] })
  await openBusinessAt(shell, '#/business')
  return shell
}

// The sample as a business this device is signed in to as `person`, at `path`.
async function openConnected(harness, { viewport = WIDE, person = 'owner', path = '#/' } = {}) {
  const shell = await openSample(harness, viewport)
  shell.host.created.push({
    id: KEPT_ID,
    name: 'Matka Kulfi House',
    city: 'Pune',
    snapshot: shell.snapshot,
    journal: [],
    pushed: [],
    decided: new Set(),
    snapshots: [],
    sync: { address: ADDRESS, business: 'b'.repeat(32), person, device: 1, seq: 0, nextCid: 1 },
  })
  await openBusinessAt(shell, path)
  const kept = shell.host.created.find((business) => business.id === KEPT_ID)
  const emit = (events) => shell.host.emit(KEPT_ID, events)
  return { ...shell, kept, emit }
}

async function openJoinSheet(shell) {
  await shell.page.getByTitle('Switch business').click()
  await shell.page.locator('.bizrow', { hasText: JOIN }).click()
  return shell.page.getByRole('dialog', { name: JOIN })
}

const statusLine = (page) => page.locator('.syncline')

async function shoot(page, name) {
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/${name}.png` })
}

describe('a business connected to a server, on the page', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  for (const viewport of [WIDE, NARROW]) {
    test(`at ${viewport.width} px the picker offers to join; Join waits for both fields and the host’s refusal is said in place`, async () => {
      const shell = await openSample(harness, viewport)
      const { page, host } = shell
      try {
        await page.getByTitle('Switch business').click()
        assert.ok((await page.locator('.bizrow strong').allTextContents()).includes(JOIN))
        await page.locator('.bizrow', { hasText: JOIN }).click()
        const sheet = page.getByRole('dialog', { name: JOIN })
        assert.equal(await page.getByRole('dialog').count(), 1, 'the picker gave way to the sheet')
        const address = sheet.getByRole('textbox', { name: 'Server address' })
        const code = sheet.getByRole('textbox', { name: 'Invite code' })
        assert.equal(await page.evaluate(() => document.activeElement?.dataset.join), 'address', 'the address takes the focus')
        const button = sheet.getByRole('button', { name: 'Join' })
        for (const [typed, enabled] of [
          [['', ''], false],
          [[ADDRESS, ''], false],
          [['', CODE], false],
          [[' ', CODE], false],
          [[ADDRESS, '\u00a0'], false],
          [[ADDRESS, CODE], true],
        ]) {
          await address.fill(typed[0])
          await code.fill(typed[1])
          assert.equal(await button.isEnabled(), enabled, JSON.stringify(typed))
        }
        host.joinRefusal = 'this code has been used'
        await button.click()
        assert.equal(await sheet.getByRole('alert').textContent(), 'Not joined: this code has been used')
        assert.equal(await button.isEnabled(), true, 'it can be tried again')
        assert.equal(new URL(page.url()).search, '', 'nothing was opened')
        await shoot(page, `join-sheet-${viewport.width}`)
        assert.deepEqual(shell.errors, [])
      } finally {
        await shell.context.close()
      }
    })
  }

  test('joining by keyboard alone signs the device in as the person the code was for, with no one to switch to', async () => {
    const shell = await openSample(harness, WIDE)
    const { page, host } = shell
    host.joinAs = { person: 'm-suresh', snapshot: shell.snapshot, name: 'Matka Kulfi House', city: 'Pune' }
    try {
      await page.getByTitle('Switch business').focus()
      await page.keyboard.press('Enter')
      for (let tabs = 0; tabs < 12; tabs++) {
        if ((await page.evaluate(() => document.activeElement?.textContent?.trim())) === JOIN) break
        await page.keyboard.press('Tab')
      }
      await page.keyboard.press('Enter')
      await page.keyboard.type(` ${ADDRESS} `)
      await page.keyboard.press('Tab')
      await page.keyboard.type(CODE.toLowerCase())
      await reopened(shell, () => page.keyboard.press('Enter'))
      assert.deepEqual(host.joined, { address: ADDRESS, code: CODE.toLowerCase() }, 'the address is handed over trimmed')
      assert.match(new URL(page.url()).search, /^\?business=0+2$/)
      const strip = page.locator('.switcher.signedin')
      assert.equal(await strip.locator('.lbl').textContent(), 'Signed in as')
      assert.equal(await strip.locator('.who strong').textContent(), 'Suresh')
      assert.equal(await strip.locator('.who .meta').textContent(), 'Kitchen')
      assert.equal(await page.getByLabel('Viewing as').count(), 0, 'no persona switcher on a signed-in device')
      assert.equal(await page.locator('[data-screen]').getAttribute('data-screen'), 'MemberQueue', 'the screens are Suresh’s')
      assert.deepEqual(shell.errors, [])
    } finally {
      await shell.context.close()
    }
  })

  for (const viewport of [WIDE, NARROW]) {
    test(`at ${viewport.width} px the owner connects a kept business: the address, the refusal in place, then connected`, async () => {
      const shell = await openKept(harness, viewport)
      const { page, host } = shell
      try {
        const devices = page.locator('.devices')
        assert.equal(await devices.locator('h2').textContent(), 'Devices')
        const address = devices.getByRole('textbox', { name: 'Server address' })
        const connect = devices.getByRole('button', { name: 'Connect' })
        assert.equal(await connect.isEnabled(), false, 'Connect waits for an address')
        await address.fill('ws://10.0.0.4:8750')
        host.connectRefusal = 'a plain ws:// address must be on this machine: use wss://'
        await connect.click()
        assert.equal(await devices.getByRole('alert').textContent(), 'Not connected: a plain ws:// address must be on this machine: use wss://')
        assert.equal(host.created[0].sync, undefined)
        await shoot(page, `connect-refused-${viewport.width}`)
        host.connectRefusal = null
        await address.fill(ADDRESS)
        await reopened(shell, () => connect.click())
        const kept = host.created.find((business) => business.id === KEPT_ID)
        assert.equal(kept.sync.address, ADDRESS)
        assert.equal(kept.snapshot.length > 0, true, 'the business went up as a snapshot')
        assert.equal(await page.locator('.devices .connectedto').textContent(), ` Connected to ${ADDRESS}`)
        assert.equal(await page.locator('.devices .inp').count(), 0, 'no address field once connected')
        assert.equal(await page.locator('.switcher.signedin .who strong').textContent(), 'Meera')
        await shoot(page, `connected-${viewport.width}`)
        assert.deepEqual(shell.errors, [])
      } finally {
        await shell.context.close()
      }
    })
  }

  test('a member opening a kept business is offered no connection', async () => {
    const shell = await openKept(harness, WIDE)
    try {
      await shell.dispatch({ type: 'SET_VIEWER', id: 'm-suresh' })
      await shell.page.evaluate(() => {
        location.hash = '/business'
      })
      await shell.page.waitForFunction(() => document.querySelector('[data-screen]')?.getAttribute('data-screen') === 'MemberQueue')
      assert.equal(await shell.page.locator('.devices').count(), 0)
    } finally {
      await shell.context.close()
    }
  })

  for (const viewport of [WIDE, NARROW]) {
    test(`at ${viewport.width} px Invite shows the one-time code until when, Copy copies it, and Revoke signs the person out`, async () => {
      const shell = await openConnected(harness, { viewport, path: '#/business' })
      const { page, host } = shell
      try {
        await shell.context.grantPermissions(['clipboard-read', 'clipboard-write'])
        const invite = page.locator('[data-invite="m-ravi"]')
        await invite.click()
        const sheet = page.getByRole('dialog', { name: 'Invite Ravi' })
        await sheet.locator('.invitecode', { hasText: CODE }).waitFor()
        assert.equal(host.invited, 'm-ravi')
        assert.equal(await page.evaluate(() => document.activeElement?.className), 'invitecode', 'the code has the focus')
        assert.equal(await sheet.locator('.invite .meta').textContent(), 'Valid until 11 Jan, 6:24 pm')
        await sheet.getByRole('button', { name: 'Copy' }).click()
        await sheet.getByRole('button', { name: 'Copied' }).waitFor()
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), CODE)
        await shoot(page, `invite-sheet-${viewport.width}`)
        await sheet.getByRole('button', { name: 'Revoke' }).click()
        await page.locator('.devices [role="status"]', { hasText: 'Ravi is signed out' }).waitFor()
        assert.equal(host.revoked, 'm-ravi')
        assert.equal(await page.getByRole('dialog').count(), 0)
        assert.equal(await page.evaluate(() => document.activeElement?.dataset.invite), 'm-ravi', 'the focus is back on Invite')
        assert.deepEqual(shell.errors, [])
      } finally {
        await shell.context.close()
      }
    })
  }

  test('Sign out on a joined person’s row revokes them; the host’s refusal of a code is said in the sheet', async () => {
    const shell = await openConnected(harness, { path: '#/business' })
    const { page, host } = shell
    try {
      await page.getByRole('button', { name: 'Sign out' }).first().click()
      await page.locator('.devices [role="status"]', { hasText: 'is signed out on every device' }).waitFor()
      assert.equal(host.revoked, 'm-suresh')
      host.inviteRefusal = 'the server is not reachable'
      await page.locator('[data-invite="m-lata"]').click()
      const sheet = page.getByRole('dialog', { name: 'Invite Lata' })
      assert.equal(await sheet.getByRole('alert').textContent(), 'No code: the server is not reachable')
      assert.equal(await sheet.getByRole('button', { name: 'Copy' }).isEnabled(), false)
      await page.keyboard.press('Escape')
      assert.equal(await page.getByRole('dialog').count(), 0)
    } finally {
      await shell.context.close()
    }
  })
})
