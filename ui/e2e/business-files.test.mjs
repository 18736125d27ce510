// Moving a business out and in as a dataset file, on the page against a host the test
// scripts: what the page hands the host to save and what it says after, what it does with
// the file the host read, and the axe rules on the buttons that open the desktop's dialogs.
// The real dialogs are tested in the real window (ui/window/).
import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { readFileSync } from 'node:fs'
import { seriousViolations } from './axe.mjs'
import { startPage } from './harness.mjs'
import { openOrderPage } from './orderPage.mjs'
import { NARROW, WIDE } from './shellPage.mjs'

const ID = '0123456789abcdef0123456789abcdef'
const KULFI_TEXT = readFileSync(new URL('../../demos/kulfi.json', import.meta.url), 'utf8')
const BROKEN = '{ "business": { "name": "Half a file" },\n  "stages": ['

// Runs in the page before its own code: a host whose every call is kept in
// `window.scriptedHost.calls` (a business made, in session storage too), answering the two
// dialogs with what the test set last.
function installFilesHost(id) {
  const host = { calls: [], exportAnswer: { saved: true }, importAnswer: null, refusal: null }
  window.scriptedHost = host
  window.ondaroHost = {
    async invoke(name, args = {}) {
      host.calls.push({ name, args })
      if (host.refusal && name.startsWith('business_')) throw host.refusal
      switch (name) {
        case 'keep_list':
          return []
        case 'business_export':
          return host.exportAnswer
        case 'business_import':
          return host.importAnswer
        case 'keep_create':
          // Kept across the page's load of the business made.
          sessionStorage.setItem('created', JSON.stringify([...JSON.parse(sessionStorage.getItem('created') ?? '[]'), args]))
          return { id }
        default:
          return null
      }
    },
  }
}

const withHost = (page) => page.context().addInitScript(installFilesHost, ID)

const setHost = (page, settings) => page.evaluate((s) => Object.assign(window.scriptedHost, s), settings)
const callsTo = (page, name) => page.evaluate((n) => window.scriptedHost.calls.filter((call) => call.name === n), name)
const businessesMade = (page) => page.evaluate(() => JSON.parse(sessionStorage.getItem('created') ?? '[]'))

async function openPicker(shell) {
  await shell.page.getByTitle('Switch business').click()
  await shell.page.locator('.sheet .bizrow').first().waitFor()
}

describe('a business moved out and in as a file', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  test('the export saves the business on screen under its name, and says what came of it', async () => {
    const shell = await openOrderPage(harness, { path: '#/business', holdClock: false, beforeLoad: withHost })
    const { page } = shell
    await shell.dispatch({ type: 'TEAM_ADD', name: 'Packing', colour: 'sage' })
    const exportButton = page.getByRole('button', { name: 'Export business…' })
    const status = page.getByRole('status').filter({ has: page.locator('xpath=self::p') })
    await exportButton.click()
    await page.getByText('Saved.', { exact: true }).waitFor()
    const [call] = await callsTo(page, 'business_export')
    assert.equal(call.args.name, 'Matka Kulfi House')
    assert.equal(call.args.text, await page.evaluate(() => window.ondaroProbe.store.exportText()))
    assert.ok(call.args.text.includes('"Packing"'), 'the export is not the business on screen')

    await setHost(page, { refusal: '“Matka Kulfi House.json” could not be written: No space left on device' })
    await exportButton.click()
    await page.getByText('Not saved: “Matka Kulfi House.json” could not be written: No space left on device').waitFor()

    await setHost(page, { refusal: null, exportAnswer: { saved: false } })
    await exportButton.click()
    await page.waitForFunction(() => window.scriptedHost.calls.filter((call) => call.name === 'business_export').length === 3)
    await shell.settle()
    assert.equal(await status.textContent(), '', 'a dialog closed without saving still says something')
    assert.deepEqual(shell.errors, [])
    await shell.context.close()
  })

  test('a plain browser offers neither the export nor the import', async () => {
    const business = await openOrderPage(harness, { path: '#/business', holdClock: false })
    await business.page.getByRole('button', { name: 'Add team', exact: true }).waitFor()
    assert.equal(await business.page.locator('[data-export]').count(), 0)
    await business.context.close()
    const home = await openOrderPage(harness, { holdClock: false })
    await openPicker(home)
    assert.equal(await home.page.getByRole('button', { name: 'Import a business…' }).count(), 0)
    await home.context.close()
  })

  test('the import row comes last in the picker', async () => {
    const shell = await openOrderPage(harness, { holdClock: false, beforeLoad: withHost })
    await openPicker(shell)
    const rows = await shell.page.locator('.sheet .bizrow strong').allTextContents()
    assert.deepEqual(rows.slice(-3), ['Keep a copy of this business', 'Start a new business', 'Import a business…'])
    await shell.context.close()
  })

  test('a file that is not a dataset is refused with the loader’s message, and nothing is kept', async () => {
    const shell = await openOrderPage(harness, { holdClock: false, beforeLoad: withHost })
    const { page } = shell
    const loaderMessage = await page.evaluate((text) => window.ondaroProbe.store.keepable(text).message, BROKEN)
    assert.ok(loaderMessage, 'the broken file loads')
    const before = await page.evaluate(() => window.ondaroProbe.store.save())
    await setHost(page, { importAnswer: { text: BROKEN, fileName: 'half.json' } })
    await openPicker(shell)
    await page.getByRole('button', { name: 'Import a business…' }).click()
    const alert = page.getByRole('alert')
    await alert.waitFor()
    assert.equal(await alert.textContent(), `This file could not be imported: half.json — ${loaderMessage}`)

    await setHost(page, { refusal: '“big.json” is larger than 64 MB, more than any business' })
    await page.getByRole('button', { name: 'Import a business…' }).click()
    await page.getByText('This file could not be imported: “big.json” is larger than 64 MB, more than any business').waitFor()

    assert.deepEqual(await businessesMade(page), [])
    assert.equal(await page.evaluate(() => window.ondaroProbe.store.save()), before, 'the business on screen changed')
    assert.equal(new URL(page.url()).search, '')
    assert.deepEqual(shell.errors, [])
    await shell.context.close()
  })

  test('a dataset file is kept as a new business and opened as its owner', async () => {
    const shell = await openOrderPage(harness, { holdClock: false, beforeLoad: withHost })
    const { page } = shell
    const renamed = KULFI_TEXT.replace('"name": "Matka Kulfi House"', '"name": "Kulfi from a file"')
    await setHost(page, { importAnswer: { text: renamed, fileName: 'kulfi.json' } })
    await openPicker(shell)
    await page.getByRole('button', { name: 'Import a business…' }).click()
    await page.waitForURL((url) => url.search === `?business=${ID}&as=owner`)
    const created = await businessesMade(page)
    assert.equal(created.length, 1)
    assert.equal(created[0].name, 'Kulfi from a file')
    assert.equal(created[0].city, 'Pune')
    assert.match(created[0].snapshot, /^[A-Za-z0-9+/]+=*$/)
    await shell.context.close()
  })

  for (const viewport of [WIDE, NARROW]) {
    test(`no serious or critical violation on the dialogs’ triggers at ${viewport.width} px`, async () => {
      const found = []
      const business = await openOrderPage(harness, { viewport, path: '#/business', holdClock: false, beforeLoad: withHost })
      await business.page.getByRole('button', { name: 'Export business…' }).click()
      await business.page.getByText('Saved.', { exact: true }).waitFor()
      for (const violation of await seriousViolations(business.page, null)) found.push(`business screen: ${violation}`)
      await business.context.close()

      const picker = await openOrderPage(harness, { viewport, holdClock: false, beforeLoad: withHost })
      await setHost(picker.page, { importAnswer: { text: BROKEN, fileName: 'half.json' } })
      await openPicker(picker)
      await picker.page.getByRole('button', { name: 'Import a business…' }).click()
      await picker.page.getByRole('alert').waitFor()
      for (const violation of await seriousViolations(picker.page, '[role="dialog"]')) found.push(`picker: ${violation}`)
      await picker.context.close()
      assert.deepEqual(found, [])
    })
  }
})
