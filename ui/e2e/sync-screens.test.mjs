// The page's side of a business connected to a server, against a host the test scripts
// and a server the test plays: joining from the picker, connecting and inviting from the
// business screen, who is signed in, the status line, the server's answers reaching the
// screens at once, at both widths, by keyboard, with axe, and hostile text as text.
import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { violationsAcross } from './axe.mjs'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { timeline } from './orderPage.mjs'
import { KEPT_ID, openConnected, openKept, openSample, reopened } from './syncPage.mjs'
import { ADDRESS, CODE } from './syncingHost.mjs'

const JOIN = 'Join a business'
const SHOTS = process.env.ONDARO_SHOTS

async function openJoinSheet(shell) {
  await shell.page.getByTitle('Switch business').click()
  await shell.page.locator('.bizrow', { hasText: JOIN }).click()
  return shell.page.getByRole('dialog', { name: JOIN })
}

const statusLine = (page) => page.locator('.syncline')

// Polls what the host was handed (it lives in the test, not the page) until it holds.
async function until(holds, what) {
  for (const started = Date.now(); !holds(); ) {
    if (Date.now() - started > 5000) assert.fail(`the host was never handed ${what}`)
    await new Promise((resume) => setTimeout(resume, 20))
  }
}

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
      assert.equal(new URL(page.url()).search, `?business=${host.created.at(-1).id}`, 'the business joined is open')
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

  const message = (text) => ({ type: 'SEND_MESSAGE', orderId: 'o2', kind: 'text', text })
  const fromKitchen = (seq, action) => ({ type: 'applied', seq, by: 'm-suresh', device: 2, cid: seq, at: Date.now(), action })
  const bubbles = async (page) => (await timeline(page)).filter((entry) => entry.kind === 'bubble').map((entry) => entry.text)

  test('what another device did appears in the open thread at once, and the line says connected', async () => {
    const shell = await openConnected(harness, { path: '#/order/o2' })
    const { page, emit } = shell
    try {
      await page.locator('.thread').waitFor()
      assert.equal(await statusLine(page).textContent(), 'Connecting…')
      emit([{ type: 'connection', state: 'connected' }])
      await statusLine(page).filter({ hasText: /^Connected$/ }).waitFor()
      emit([fromKitchen(1, message('Dry ice is in, starting the batch'))])
      await page.locator('.thread .bubble', { hasText: 'Dry ice is in, starting the batch' }).waitFor()
      assert.equal(shell.kept.pushed.length, 0, 'what came from the server is not sent back')
      assert.deepEqual(shell.errors, [])
    } finally {
      await shell.context.close()
    }
  })

  test('an action the server refused is dropped from the screen with the refusal’s own toast', async () => {
    const shell = await openConnected(harness, { path: '#/order/o2' })
    const { page, emit, kept } = shell
    try {
      emit([{ type: 'connection', state: 'connected' }])
      await page.locator('.thread').waitFor()
      assert.equal(await shell.dispatch(message('Shall we send 1,000 sticks?')), true)
      await page.locator('.thread .bubble', { hasText: 'Shall we send 1,000 sticks?' }).waitFor()
      await page.waitForFunction(() => document.querySelector('.syncline')?.textContent === 'Connected · 1 change waiting')
      await until(() => kept.pushed.length === 1, 'the push')
      assert.deepEqual(
        kept.pushed.map(({ cid, action }) => ({ cid, action })),
        [{ cid: 1, action: message('Shall we send 1,000 sticks?') }],
      )
      assert.ok(Number.isInteger(kept.pushed[0].at), 'each push carries the clock it was applied at')
      assert.ok(Number.isInteger(kept.pushed[0].seq), 'each push carries the seq the device held')
      emit([{ type: 'refused', cid: 1, text: 'Someone else cancelled this order first.' }])
      await page.locator('.toast', { hasText: 'Someone else cancelled this order first.' }).waitFor()
      assert.ok(!(await bubbles(page)).includes('Shall we send 1,000 sticks?'), 'the refused message is gone')
      await statusLine(page).filter({ hasText: /^Connected$/ }).waitFor()
      assert.deepEqual(shell.errors, [])
    } finally {
      await shell.context.close()
    }
  })

  for (const viewport of [WIDE, NARROW]) {
    test(`at ${viewport.width} px offline, what is done waits and is counted, and once back it is confirmed`, async () => {
      const shell = await openConnected(harness, { viewport, path: '#/order/o2' })
      const { page, emit, kept } = shell
      try {
        emit([{ type: 'connection', state: 'offline', reason: 'the server could not be reached' }])
        await statusLine(page).filter({ hasText: /^Offline$/ }).waitFor()
        assert.equal(await statusLine(page).getAttribute('title'), 'the server could not be reached')
        for (const text of ['one', 'two', 'three']) assert.equal(await shell.dispatch(message(text)), true)
        await statusLine(page).filter({ hasText: /^Offline · 3 changes waiting$/ }).waitFor()
        assert.deepEqual((await bubbles(page)).slice(-3), ['one', 'two', 'three'], 'nothing waits to be shown')
        await until(() => kept.pushed.length === 3, 'the three pushes')
        assert.deepEqual(kept.pushed.map((push) => push.cid), [1, 2, 3], 'handed to the host’s outbox while offline')
        await shoot(page, `offline-${viewport.width}`)
        emit([{ type: 'connection', state: 'connected' }, { type: 'applied', seq: 1, by: 'owner', device: 1, cid: 1, at: kept.pushed[0].at, action: kept.pushed[0].action }])
        await statusLine(page).filter({ hasText: /^Connected · 2 changes waiting$/ }).waitFor()
        emit(kept.pushed.slice(1).map((push, at) => ({ type: 'applied', seq: at + 2, by: 'owner', device: 1, cid: push.cid, at: push.at, action: push.action })))
        await statusLine(page).filter({ hasText: /^Connected$/ }).waitFor()
        assert.deepEqual((await bubbles(page)).slice(-3), ['one', 'two', 'three'], 'each confirmed once')
        await shoot(page, `connected-thread-${viewport.width}`)
        assert.deepEqual(shell.errors, [])
      } finally {
        await shell.context.close()
      }
    })
  }

  test('the server signing the device out is said on the line', async () => {
    const shell = await openConnected(harness, { viewport: NARROW, person: 'm-suresh' })
    try {
      shell.emit([{ type: 'connection', state: 'offline', reason: 'Signed out: The owner signed this device out.' }])
      await statusLine(shell.page).filter({ hasText: 'Signed out — The owner signed this device out.' }).waitFor()
      const strip = await shell.page.locator('.tabbar .switcher').evaluate((element) => element.getBoundingClientRect().height)
      assert.equal(strip, 40, 'the strip keeps the one line the composer and the pages stand on')
      assert.equal(await statusLine(shell.page).getAttribute('title'), 'Signed out — The owner signed this device out.')
      await shoot(shell.page, 'signed-out-390')
    } finally {
      await shell.context.close()
    }
  })

  test('a new order the server gave another id takes the open thread with it', async () => {
    const shell = await openConnected(harness)
    const { page, emit, kept } = shell
    try {
      emit([{ type: 'connection', state: 'connected' }])
      const create = { type: 'CREATE_ORDER', id: 'o777', clientName: 'Joshi Caterers', title: 'Paan kulfi — 80 pcs', valuePaise: 800000, due: Date.now() + 86_400_000 }
      assert.equal(await shell.dispatch(create), true)
      await page.evaluate(() => {
        location.hash = '/order/o777'
      })
      await page.locator('.thread', { hasText: 'Paan kulfi — 80 pcs' }).waitFor()
      await until(() => kept.pushed.length === 1, 'the new order')
      assert.equal(kept.pushed[0].action.id, 'o777', 'the push carries the id the order got here')
      // Another device's order took that id first: the server gives this one the next.
      emit([
        fromKitchen(1, { ...create, id: 'o777', title: 'Rose kulfi — 40 pcs' }),
        { type: 'applied', seq: 2, by: 'owner', device: 1, cid: 1, at: kept.pushed[0].at, action: { ...kept.pushed[0].action, id: 'o778' } },
      ])
      await page.waitForFunction(() => location.hash === '#/order/o778')
      await page.locator('.thread', { hasText: 'Paan kulfi — 80 pcs' }).waitFor()
      assert.deepEqual(shell.errors, [])
    } finally {
      await shell.context.close()
    }
  })

  test('opened again, what still waits for the server is shown and counted, and sent on', async () => {
    const at = Date.now() - 60_000
    const pending = [1, 2].map((cid) => ({ cid, action: message(`Kept while offline ${cid}`), at, seq: 0 }))
    const shell = await openConnected(harness, { path: '#/order/o2', pending })
    const { page, emit, kept } = shell
    try {
      await statusLine(page).filter({ hasText: /^Connecting… · 2 changes waiting$/ }).waitFor()
      assert.deepEqual((await bubbles(page)).slice(-2), ['Kept while offline 1', 'Kept while offline 2'])
      assert.equal(await shell.dispatch(message('And one more')), true)
      await until(() => kept.pushed.length === 3, 'the new push')
      assert.equal(kept.pushed[2].cid, 3, 'a new push takes the next cid, never one already used')
      emit([{ type: 'connection', state: 'connected' }, ...kept.pushed.map((push, index) => ({ type: 'applied', seq: index + 1, by: 'owner', device: 1, cid: push.cid, at: push.at, action: push.action }))])
      await statusLine(page).filter({ hasText: /^Connected$/ }).waitFor()
      assert.deepEqual((await bubbles(page)).slice(-3), ['Kept while offline 1', 'Kept while offline 2', 'And one more'])
    } finally {
      await shell.context.close()
    }
  })

  test('the confirmed state goes to the host after every 2,000 confirmed entries, counted afresh after a welcome that starts over', async () => {
    const shell = await openConnected(harness, { path: '#/teams/kitchen' })
    const { emit, kept } = shell
    try {
      const channel = (seq) => fromKitchen(seq, { type: 'SEND_CHANNEL', teamId: 'kitchen', text: `Batch ${seq} is in the freezer` })
      const entries = (from, count) => Array.from({ length: count }, (_, index) => channel(from + index))
      emit(entries(1, 1999))
      await shell.page.locator('.bubble', { hasText: 'Batch 1999 is in the freezer' }).waitFor()
      assert.deepEqual(kept.snapshots, [], 'no snapshot before 2,000')
      emit(entries(2000, 2))
      await until(() => kept.snapshots.length === 1, 'the snapshot at 2,000')
      assert.equal(kept.snapshots[0].seq, 2000)
      assert.ok(kept.snapshots[0].snapshot.length > 0)
      // The host starts its kept copy over from the welcome's snapshot itself.
      const startOver = await shell.page.evaluate(() => window.ondaroProbe.store.save())
      emit([{ type: 'welcome', business: 'b'.repeat(32), name: 'Matka Kulfi House', city: 'Pune', device: 1, person: 'owner', seq: 5000, snapshot: startOver }])
      emit(entries(5001, 1999))
      await shell.page.locator('.bubble', { hasText: 'Batch 6999 is in the freezer' }).waitFor()
      assert.equal(kept.snapshots.length, 1, 'the count starts again from the welcome’s snapshot')
      emit(entries(7000, 1))
      await until(() => kept.snapshots.length === 2, 'the snapshot 2,000 entries after the welcome')
      assert.equal(kept.snapshots[1].seq, 7000)
      assert.deepEqual(shell.errors, [])
    } finally {
      await shell.context.close()
    }
  })

  const HOSTILE = '<img src=x onerror=alert(1)> \u202eKitchen 🍛 ' + 'K'.repeat(400)

  for (const viewport of [WIDE, NARROW]) {
    test(`at ${viewport.width} px hostile text from the server and the host is shown as text`, async () => {
      const shell = await openConnected(harness, { viewport, path: '#/order/o2' })
      const { page, emit } = shell
      try {
        emit([{ type: 'connection', state: 'offline', reason: `Signed out: ${HOSTILE}` }, fromKitchen(1, message(HOSTILE))])
        await page.locator('.thread .bubble', { hasText: 'onerror' }).waitFor()
        assert.equal(await statusLine(page).textContent(), `Signed out — ${HOSTILE}`)
        assert.equal(await page.locator('#root img, #root script').count(), 0)
        const width = await page.evaluate(() => document.documentElement.scrollWidth - innerWidth)
        assert.equal(width, 0, 'nothing drawn wider than the window')
        await shell.dispatch({ type: 'MEMBER_ADD', name: HOSTILE, role: null, teamId: 'kitchen' })
        await page.evaluate(() => {
          location.hash = '/business'
        })
        await page.locator('.devices').waitFor()
        const id = await page.evaluate(() => window.ondaroProbe.store.view('businessSettings', { connected: true }).groups[0].people.at(-1).id)
        await page.locator(`[data-invite="${id}"]`).click()
        const title = await page.locator('.sheet .stitle').textContent()
        assert.equal(title, `Invite \u2068${HOSTILE}\u2069`)
        assert.equal(await page.locator('#root img, #root script').count(), 0)
        assert.deepEqual(shell.errors, [])
      } finally {
        await shell.context.close()
      }
    })
  }

  for (const viewport of [WIDE, NARROW]) {
    test(`no serious or critical violation at ${viewport.width} px`, async () => {
      const states = [
        { name: 'join sheet', sheet: true, open: () => openSample(harness, viewport), steps: [(s) => openJoinSheet(s)] },
        {
          name: 'business screen with the connect form refused',
          open: () => openKept(harness, viewport),
          steps: [
            async (s) => {
              s.host.connectRefusal = 'the server could not be reached'
              await s.page.locator('.devices input').fill(ADDRESS)
              await s.page.locator('.devices').getByRole('button', { name: 'Connect' }).click()
              await s.page.locator('.devices [role="alert"]').waitFor()
            },
          ],
        },
        { name: 'connected business screen', open: () => openConnected(harness, { viewport, path: '#/business' }), steps: [] },
        {
          name: 'invite sheet',
          sheet: true,
          open: () => openConnected(harness, { viewport, path: '#/business' }),
          steps: [(s) => s.page.locator('[data-invite="m-ravi"]').click(), (s) => s.page.locator('.invitecode', { hasText: CODE }).waitFor()],
        },
        { name: 'a member signed in, offline', open: () => openConnected(harness, { viewport, person: 'm-suresh' }), steps: [(s) => s.emit([{ type: 'connection', state: 'offline' }])] },
      ]
      const found = []
      for (const state of states) found.push(...(await violationsAcross([state], state.open)))
      assert.deepEqual(found, [])
    })
  }
})
