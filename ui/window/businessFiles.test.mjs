// A business exported through the desktop's save dialog and imported again through its open
// dialog, in the real window with GTK's own dialogs answered from the keyboard: the business
// imported shows every screen as the one exported does, for every persona; a file that is
// not a dataset is refused and no business is made.
import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { readFileSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { chooseInDialog } from './fileDialog.mjs'
import { dispatchAll, keepCopyFromPicker } from './keptBusiness.mjs'
import { PARAMETER_SETS, picture, VIEW_NAMES } from './viewPicture.mjs'
import { startWindowDriver } from './windowDriver.mjs'

const PICTURE_CLOCK = Date.parse('2026-12-18T10:30:00+05:30')

// A message, a stage moved, the workflow changed, a team added and the business renamed:
// the log lines of the last three are in no thread, so only the file's log brings them back.
const WORK = [
  { type: 'SEND_MESSAGE', orderId: 'o6', kind: 'text', text: 'Matkas sealed — <i>dry ice</i> packed \u202Eevig' },
  { type: 'MOVE_STAGE', orderId: 'o6', toStageId: 'confirmed' },
  { type: 'STAGE_ADD', name: 'Packed', afterId: 'ready' },
  { type: 'TEAM_ADD', name: 'Packing', colour: 'sage' },
  { type: 'BUSINESS_RENAME', name: 'Matka Kulfi House · Kothrud' },
]

const keptList = (window) => window.evaluate(() => window.ondaroHost.invoke('keep_list'))

async function openPickerRow(window, text) {
  await window.click('.shead .biz')
  const offered = (wanted) => [...document.querySelectorAll('.sheet .bizrow')].some((row) => row.textContent === wanted)
  await window.waitFor(offered, [text], `the picker offers no “${text}”`)
  // The click returns while the dialog it opens is up.
  await window.evaluate((wanted) => [...document.querySelectorAll('.sheet .bizrow')].find((row) => row.textContent === wanted).click(), text)
}

describe('a business exported and imported through the desktop’s dialogs', { timeout: 240_000 }, () => {
  let driver
  before(async () => {
    driver = await startWindowDriver()
  })
  after(() => driver?.stop())

  test('comes back the same on every screen for every persona; a broken file makes no business', async () => {
    const window = await driver.openWindow()
    try {
      const id = await keepCopyFromPicker(window)
      await dispatchAll(window, WORK)

      await window.open({ business: id, route: '/business' })
      const file = join(driver.scratch.root, 'Kulfi exported.json')
      await window.click('[data-export="business"]')
      await chooseInDialog(driver.display, 'Export business', file)
      await window.waitFor(() => document.querySelector('.business [role="status"]')?.textContent === 'Saved.', [], 'the export did not say “Saved.”')
      const exported = readFileSync(file, 'utf8')
      assert.equal(exported, await window.evaluate(() => window.ondaroProbe.store.exportText()), 'the file is not the business on screen')

      await window.open({ business: id, route: '/' })
      const original = await picture(window, VIEW_NAMES, PARAMETER_SETS, PICTURE_CLOCK)
      const keptBefore = await keptList(window)

      const broken = join(driver.scratch.root, 'half.json')
      writeFileSync(broken, exported.slice(0, exported.length / 2))
      await openPickerRow(window, 'Import a business…')
      await chooseInDialog(driver.display, 'Import a business', broken)
      const refusal = await window.waitFor(() => document.querySelector('.sheet [role="alert"]')?.textContent, [], 'the broken file was not refused')
      assert.match(refusal, /^This file could not be imported: half\.json — parse error at line \d+, column \d+/)
      assert.deepEqual(await keptList(window), keptBefore, 'a broken file made a business')
      assert.equal(await window.evaluate(() => location.search), `?business=${id}`)

      await window.open({ business: id, route: '/' })
      await openPickerRow(window, 'Import a business…')
      await chooseInDialog(driver.display, 'Import a business', file)
      const imported = await window.waitFor(
        (was) => {
          const opened = /^\?business=([0-9a-f]{32})/.exec(location.search)
          return opened && opened[1] !== was && document.querySelector('.shell') ? opened[1] : null
        },
        [id],
        'the imported business did not open',
        30_000,
      )
      assert.equal((await keptList(window)).length, keptBefore.length + 1)
      await window.open({ business: imported, route: '/' })
      const copy = await picture(window, VIEW_NAMES, PARAMETER_SETS, PICTURE_CLOCK)
      assert.deepEqual(Object.keys(copy.views), Object.keys(original.views))
      for (const persona of Object.keys(original.views)) {
        for (const [set, views] of original.views[persona].entries()) {
          for (const name of VIEW_NAMES) {
            assert.deepEqual(copy.views[persona][set][name], views[name], `the view ${name} as ${persona} (parameters ${set}) differs`)
          }
        }
      }
      const books = JSON.stringify(copy.views.owner)
      assert.ok(books.includes('Packing') && books.includes('Packed'), 'the work done is not in the imported business')
    } finally {
      await window.close()
    }
  })
})
