// Starting a business of one's own from the picker, against a host the test scripts: the
// sheet at both widths, its button while a name is blank, keyboard-only use, axe, a
// refusal from the host, and hostile names shown as text wherever the new business
// shows them.
import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { violationsAcross } from './axe.mjs'
import { startPage } from './harness.mjs'
import { installKeepingHost } from './keepingHost.mjs'
import { openOrderPage } from './orderPage.mjs'
import { NARROW, WIDE } from './shellPage.mjs'

const START = 'Start a new business'

async function openWithHost(harness, viewport) {
  let host
  const shell = await openOrderPage(harness, {
    viewport,
    holdClock: false,
    beforeLoad: async (page) => {
      host = await installKeepingHost(page)
    },
  })
  return { ...shell, host }
}

async function openSheet(shell) {
  await shell.page.getByTitle('Switch business').click()
  await shell.page.locator('.bizrow', { hasText: START }).click()
  return shell.page.getByRole('dialog', { name: START })
}

async function fill(sheet, { name, city, owner }) {
  await sheet.getByRole('textbox', { name: 'Business name' }).fill(name)
  await sheet.getByRole('textbox', { name: 'City' }).fill(city)
  await sheet.getByRole('textbox', { name: 'Your name' }).fill(owner)
}

// Resolves once the page has loaded on the business the host gave an id to, drawn.
async function created(shell, press) {
  await Promise.all([shell.page.waitForURL(/[?&]business=/), press()])
  await shell.page.locator('.shell').waitFor()
}

// The business open, as the core would write it out.
const openedBusiness = (page) => page.evaluate(() => JSON.parse(window.ondaroProbe.store.exportText()))

// Nothing drawn wider than the window, and the sheet no wider than itself.
const overflow = (page) =>
  page.evaluate(() => {
    const sheet = document.querySelector('.sheet')
    return {
      page: document.documentElement.scrollWidth - innerWidth,
      sheet: sheet ? sheet.scrollWidth - sheet.clientWidth : 0,
    }
  })

describe('starting a new business', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  for (const viewport of [WIDE, NARROW]) {
    test(`at ${viewport.width} px the row follows the samples and the copy, and the button waits for every name`, async () => {
      const shell = await openWithHost(harness, viewport)
      try {
        await shell.page.getByTitle('Switch business').click()
        const rows = await shell.page.locator('.bizrow strong').allTextContents()
        assert.deepEqual(rows, [
          'Matka Kulfi House',
          'Annapurna Tiffins',
          'Join a business',
          'Keep a copy of this business',
          START,
          'Import a business…',
        ])
        await shell.page.locator('.bizrow', { hasText: START }).click()
        const sheet = shell.page.getByRole('dialog', { name: START })
        assert.equal(await shell.page.getByRole('dialog').count(), 1, 'the picker gave way to the sheet')
        assert.equal(await shell.page.evaluate(() => document.activeElement?.getAttribute('aria-label')), 'Business name')
        const button = sheet.getByRole('button', { name: 'Create business' })
        const cases = [
          [{ name: '', city: '', owner: '' }, false],
          [{ name: '   ', city: 'Indore', owner: 'Asha' }, false],
          [{ name: 'Asha’s Kitchen', city: '\u3000', owner: 'Asha' }, true],
          [{ name: 'Asha’s Kitchen', city: 'Indore', owner: '\u00a0' }, false],
          [{ name: 'Asha’s Kitchen', city: 'Indore', owner: 'Asha' }, true],
        ]
        for (const [fields, enabled] of cases) {
          await fill(sheet, fields)
          assert.equal(await button.isEnabled(), enabled, JSON.stringify(fields))
        }
        const lines = sheet.getByRole('radio')
        assert.deepEqual(await lines.evaluateAll((all) => all.map((line) => line.getAttribute('aria-checked'))), ['true', 'false', 'false'])
        assert.match(await lines.first().textContent(), /^Just the basicsNew → Confirmed → Delivered → Billed → Paid · you do every stage/)
        assert.ok(await button.isVisible())
        assert.deepEqual(await overflow(shell.page), { page: 0, sheet: 0 })
        assert.equal(shell.host.created.length, 0, 'nothing is kept before the button is pressed')
        assert.deepEqual(shell.errors, [])
      } finally {
        await shell.context.close()
      }
    })
  }

  test('by keyboard alone: the fields, a sample’s line by the arrows, and Enter creates and opens it as the owner', async () => {
    const shell = await openWithHost(harness, WIDE)
    const { page, host } = shell
    try {
      await page.getByTitle('Switch business').focus()
      await page.keyboard.press('Enter')
      for (let tabs = 0; tabs < 12; tabs++) {
        if ((await page.evaluate(() => document.activeElement?.textContent)) === START) break
        await page.keyboard.press('Tab')
      }
      await page.keyboard.press('Enter')
      await page.keyboard.type('Asha’s Kitchen')
      await page.keyboard.press('Tab')
      await page.keyboard.type('Indore')
      await page.keyboard.press('Tab')
      await page.keyboard.type('Asha')
      await page.keyboard.press('Tab')
      await page.keyboard.press('ArrowDown')
      const chosen = page.getByRole('radio', { checked: true })
      assert.equal(await chosen.locator('strong').textContent(), 'Like Matka Kulfi House')
      assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('aria-checked')), 'true')
      await page.keyboard.press('Tab')
      assert.equal(await page.evaluate(() => document.activeElement?.textContent?.trim()), 'Create business')
      await created(shell, () => page.keyboard.press('Enter'))

      assert.equal(host.created.length, 1)
      const [kept] = host.created
      assert.deepEqual({ name: kept.name, city: kept.city }, { name: 'Asha’s Kitchen', city: 'Indore' })
      assert.equal(new URL(page.url()).search, `?business=${kept.id}`, 'the one-time owner word is gone from the address')
      assert.equal(await page.locator('.biz span').textContent(), 'Asha’s Kitchen')
      assert.equal(await page.getByLabel('Viewing as').inputValue(), 'owner')
      const business = await openedBusiness(page)
      assert.deepEqual(business.business, { name: 'Asha’s Kitchen', ownerName: 'Asha', city: 'Indore' })
      assert.deepEqual(business.stages.map((stage) => stage.name), ['New', 'Confirmed', 'Making', 'Ready', 'Delivered', 'Billed', 'Paid'])
      assert.deepEqual(business.teams.map((team) => team.name), ['Kitchen', 'Delivery', 'Accounts'])
      assert.deepEqual(business.channels, business.teams.map((team) => ({ teamId: team.id, messages: [] })))
      for (const empty of ['members', 'clients', 'orders', 'requests', 'expenses', 'broadcasts']) {
        assert.deepEqual(business[empty], [], `${empty} of a new business`)
      }
      assert.deepEqual(shell.errors, [])
    } finally {
      await shell.context.close()
    }
  })

  test('a refusal from the host is said in the sheet, and nothing is created or opened', async () => {
    const shell = await openWithHost(harness, NARROW)
    const refusal = 'invalid argument `name` for command `keep_create`: it is longer than 100 characters'
    try {
      shell.host.refusal = refusal
      const sheet = await openSheet(shell)
      await fill(sheet, { name: 'Asha’s Kitchen', city: 'Indore', owner: 'Asha' })
      await sheet.getByRole('button', { name: 'Create business' }).click()
      assert.equal(await sheet.getByRole('alert').textContent(), refusal)
      assert.equal(await sheet.getByRole('button', { name: 'Create business' }).isEnabled(), true, 'it can be tried again')
      assert.equal(new URL(shell.page.url()).search, '')
      assert.equal(shell.host.created.length, 0)
      assert.equal(await shell.page.locator('.biz span').textContent(), 'Matka Kulfi House')
    } finally {
      await shell.context.close()
    }
  })

  for (const viewport of [WIDE, NARROW]) {
    test(`no serious or critical violation on the sheet at ${viewport.width} px`, async () => {
      const states = [
        { name: 'new-business sheet', sheet: true, steps: [(s) => openSheet(s)] },
        {
          name: 'new-business sheet filled, a sample’s line chosen',
          sheet: true,
          steps: [
            (s) => openSheet(s),
            (s) => fill(s.page.getByRole('dialog'), { name: 'Asha’s Kitchen', city: 'Indore', owner: 'Asha' }),
            (s) => s.page.getByRole('radio', { name: /Like Annapurna Tiffins/ }).click(),
          ],
        },
      ]
      assert.deepEqual(await violationsAcross(states, () => openWithHost(harness, viewport)), [])
    })
  }

  const hostile = (word) => `<img src=x onerror=alert(1)> \u202e${word} 🍛👩🏽‍🍳 ${word[0].repeat(2000)}`
  const HOSTILE = { name: hostile('Kitchen'), city: hostile('Indore'), owner: hostile('Asha') }

  for (const viewport of [WIDE, NARROW]) {
    test(`at ${viewport.width} px hostile names are shown as text in the picker, the switcher, a channel and a thread`, async () => {
      const shell = await openWithHost(harness, viewport)
      const { page } = shell
      try {
        const sheet = await openSheet(shell)
        await fill(sheet, HOSTILE)
        await page.getByRole('radio', { name: /Like Matka Kulfi House/ }).click()
        assert.deepEqual(await overflow(page), { page: 0, sheet: 0 }, 'the sheet with the names typed')
        await created(shell, () => sheet.getByRole('button', { name: 'Create business' }).click())
        const injected = () => page.locator('#root img, #root b, #root script').count()

        assert.equal(await page.locator('.biz span').textContent(), HOSTILE.name)
        assert.equal(await page.getByLabel('Viewing as').locator('option').first().textContent(), `\u2068${HOSTILE.owner}\u2069 · Owner`)

        await page.getByTitle('Switch business').click()
        const row = page.locator('.bizrow.on')
        assert.equal(await row.locator('strong').textContent(), HOSTILE.name)
        assert.equal(await row.locator('.meta').textContent(), HOSTILE.city)
        assert.deepEqual(await overflow(page), { page: 0, sheet: 0 }, 'the picker')
        await page.keyboard.press('Escape')

        await page.evaluate(() => {
          const store = window.ondaroProbe.store
          store.dispatch({ type: 'CREATE_ORDER', id: 'o1', clientName: 'Hotel', title: 'Kulfi for 40', valuePaise: 480000, due: Date.now() + 86_400_000 })
          store.dispatch({ type: 'SEND_MESSAGE', orderId: 'o1', kind: 'text', text: 'Ready by six?' })
          store.dispatch({ type: 'SEND_CHANNEL', teamId: 'kitchen', text: 'Milk is in.' })
        })
        await page.evaluate(() => (location.hash = '#/order/o1'))
        await page.locator('.thread, .timeline').first().waitFor()
        assert.match(await page.locator('#root').textContent(), /Ready by six\?/)
        assert.deepEqual(await overflow(page), { page: 0, sheet: 0 }, 'the thread')

        await page.evaluate(() => (location.hash = '#/teams/kitchen'))
        await page.getByText('Milk is in.', { exact: true }).waitFor()
        assert.ok((await page.locator('#root').textContent()).includes(` · \u2068${HOSTILE.name}\u2069`), 'the channel names the business')
        assert.deepEqual(await overflow(page), { page: 0, sheet: 0 }, 'the channel')
        assert.equal(await injected(), 0, 'no markup from a name was drawn')
        assert.deepEqual(shell.errors, [])
        assert.deepEqual(shell.dialogs, [])
      } finally {
        await shell.context.close()
      }
    })
  }
})
