// The books sent out as CSV files, on the page against a host the test scripts: the
// sheet's days (this month unless picked), a reversed range refused, what Export hands
// the host (the core's three texts, read back as CSV and summed against the books
// screen), the notice after it, a refusal, the keyboard and the axe rules.
import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { parse } from 'csv-parse/sync'
import { booksOnScreen } from './adminPage.mjs'
import { seriousViolations } from './axe.mjs'
import { startPage } from './harness.mjs'
import { openOrderPage } from './orderPage.mjs'
import { installPapersHost } from './papersHost.mjs'
import { NARROW, WIDE } from './shellPage.mjs'

const SHOTS = process.env.ONDARO_SHOTS
const EXPORT_BOOKS = 'Export books (CSV)'
const SHEET = { name: EXPORT_BOOKS }

async function openBooks(harness, { host = true, viewport = WIDE, holdClock = true } = {}) {
  let papers = null
  const shell = await openOrderPage(harness, {
    viewport,
    holdClock,
    path: '#/books',
    beforeLoad: host ? async (page) => (papers = await installPapersHost(page)) : undefined,
  })
  await shell.page.locator('.page.books').waitFor()
  return { ...shell, papers, exportButton: shell.page.getByRole('button', { name: EXPORT_BOOKS }) }
}

async function openSheet(shell) {
  await shell.exportButton.click()
  await shell.settle()
  const sheet = shell.page.getByRole('dialog', SHEET)
  return { sheet, from: sheet.getByLabel('From'), to: sheet.getByLabel('To'), send: sheet.getByRole('button', { name: 'Export', exact: true }) }
}

async function until(holds, what) {
  for (const started = Date.now(); !holds(); ) {
    if (Date.now() - started > 5000) assert.fail(`the host never heard ${what}`)
    await new Promise((resume) => setTimeout(resume, 20))
  }
}

// A CSV text as a spreadsheet reads it, after its byte-order mark: the header and the rows
// as records by column name.
function readCsv(text) {
  assert.equal(text[0], '\uFEFF', 'the file does not begin with the byte-order mark')
  const [header, ...rows] = parse(text, { bom: true })
  return { header, records: rows.map((row) => Object.fromEntries(header.map((name, index) => [name, row[index]]))) }
}

const paise = (rupees) => Math.round(Number(rupees) * 100)
const sumOf = (records, column) => records.reduce((sum, record) => sum + paise(record[column]), 0)
// "Billed ₹1,02,000" as paise.
const tilePaise = (tile) => Number(tile.replace(/[^\d.−-]/g, '').replace('−', '-')) * 100

describe('the books sent out as CSV files', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  test('a plain browser does not offer the export; a host does', async () => {
    for (const host of [false, true]) {
      const shell = await openBooks(harness, { host })
      await shell.page.locator('.tile').first().waitFor()
      assert.equal(await shell.exportButton.count(), host ? 1 : 0, host ? 'with a host' : 'without a host')
      await shell.context.close()
    }
  })

  test('the sheet opens on this month, refuses a reversed range, and Export hands the host the core’s three texts', async () => {
    const shell = await openBooks(harness)
    const { page, papers } = shell
    const { sheet, from, to, send } = await openSheet(shell)
    assert.equal(await from.inputValue(), '2026-03-01')
    assert.equal(await to.inputValue(), '2026-03-31')
    assert.match(await sheet.textContent(), /from 1 Mar 2026 to 31 Mar 2026\./)
    assert.ok(await send.isEnabled())

    await from.fill('2026-04-02')
    await shell.settle()
    assert.equal(await sheet.locator('.refusal').textContent(), 'Pick a From date on or before the To date.')
    assert.equal(await from.getAttribute('aria-describedby'), await sheet.locator('.refusal').getAttribute('id'))
    assert.ok(await send.isDisabled(), 'a reversed range can be exported')
    assert.doesNotMatch(await sheet.textContent(), /from 2 Apr 2026/)

    await from.fill('2026-03-01')
    await shell.settle()
    await send.click()
    await until(() => papers.callsTo('paper_books').length === 1, 'paper_books')
    const { args } = papers.callsTo('paper_books')[0]
    const { ok, ...csv } = await shell.view('booksCsv', { from: '2026-03-01', to: '2026-03-31' })
    assert.ok(ok)
    assert.deepEqual(args, csv)
    assert.equal(args.business, 'Matka Kulfi House')
    const orders = readCsv(args.orders).records
    assert.deepEqual(
      orders.find((row) => row.Order === 'MKH·04'),
      {
        Order: 'MKH·04',
        'Billed on': '2026-03-11',
        'Bill reference': 'MKH/2026-27/041',
        Client: 'Hotel Sahyadri Grand',
        Title: 'Rose kulfi — 240 pcs for the anniversary dinner',
        Stage: orders.find((row) => row.Order === 'MKH·04').Stage,
        Cancelled: '',
        'Billed value (₹)': '7200.00',
        'Paid (₹)': '4000.00',
        'Balance (₹)': '3200.00',
      },
    )
    await page.getByText('Saved the books in Documents — 3 CSV files', { exact: true }).waitFor()
    await page.getByRole('dialog', SHEET).waitFor({ state: 'detached' })
    assert.equal(await page.evaluate(() => document.activeElement?.textContent?.trim()), EXPORT_BOOKS, 'the focus did not go back to the button')

    await page.locator('.ptoast').getByRole('button', { name: 'Open' }).click()
    await until(() => papers.callsTo('paper_open').length === 1, 'paper_open')
    assert.deepEqual(papers.callsTo('paper_open')[0].args, { paper: 'paper-1' })
    assert.deepEqual(shell.errors, [])
    await shell.context.close()
  })

  test('the files’ sums are the books screen’s Billed, Collected and Costs for the same month', async () => {
    const shell = await openBooks(harness)
    await shell.page.getByRole('button', { name: 'Month', exact: true }).click()
    await shell.settle()
    const { tiles, meta } = await booksOnScreen(shell.page)
    assert.equal(meta, 'March 2026')
    const csv = await shell.view('booksCsv', { from: '2026-03-01', to: '2026-03-31' })
    const payments = readCsv(csv.payments).records
    const sums = {
      Billed: sumOf(readCsv(csv.orders).records, 'Billed value (₹)'),
      Collected: sumOf(payments, 'Amount (₹)'),
      Costs: sumOf(readCsv(csv.expenses).records, 'Amount (₹)'),
    }
    for (const [label, sum] of Object.entries(sums)) {
      const tile = tiles.find((text) => text.startsWith(`${label} `))
      assert.ok(tile, `no ${label} tile among ${tiles}`)
      assert.equal(sum, tilePaise(tile), `${label}: the files sum to ${sum} paise, the screen says ${tile}`)
    }
    assert.ok(payments.length > 0 && sums.Billed > 0, 'the month holds nothing to compare')
    await shell.context.close()
  })

  test('a host that cannot write the books says why and leaves the sheet open', async () => {
    const shell = await openBooks(harness)
    shell.papers.refusal = 'The Documents folder /home/meera/Documents cannot be written: Permission denied'
    const { sheet, send } = await openSheet(shell)
    await send.click()
    await shell.page
      .getByText('Could not save the books — The Documents folder /home/meera/Documents cannot be written: Permission denied', { exact: true })
      .waitFor()
    assert.equal(await sheet.count(), 1)
    assert.ok(await send.isEnabled(), 'Export stays unavailable after a refusal')
    await shell.context.close()
  })

  test('by keyboard: the button opens the sheet on From, the date is changed, Export is reached and pressed', async () => {
    const shell = await openBooks(harness)
    const { page, papers } = shell
    const focused = () => page.evaluate(() => ({ text: document.activeElement?.textContent?.trim(), label: document.activeElement?.closest('label')?.textContent }))
    for (let presses = 0; presses < 40 && (await focused()).text !== EXPORT_BOOKS; presses++) await page.keyboard.press('Tab')
    assert.equal((await focused()).text, EXPORT_BOOKS)
    await page.keyboard.press('Enter')
    await shell.settle()
    const { from } = { from: page.getByRole('dialog', SHEET).getByLabel('From') }
    assert.equal((await focused()).label, 'From')
    // The first part of the date is the day or the month, as the engine's own locale orders them.
    await page.keyboard.press('ArrowDown')
    await shell.settle()
    const picked = await from.inputValue()
    assert.ok(['2026-03-31', '2026-02-01'].includes(picked), `ArrowDown on From made it ${picked}`)
    for (let presses = 0; presses < 12 && (await focused()).text !== 'Export'; presses++) await page.keyboard.press('Tab')
    await page.keyboard.press('Enter')
    await until(() => papers.callsTo('paper_books').length === 1, 'paper_books')
    assert.equal(papers.callsTo('paper_books')[0].args.from, picked)
    await shell.context.close()
  })

  for (const viewport of [WIDE, NARROW]) {
    test(`no serious or critical violation on the export sheet at ${viewport.width} px`, async () => {
      const shell = await openBooks(harness, { viewport, holdClock: false })
      if (SHOTS) await shell.page.screenshot({ path: `${SHOTS}/books-${viewport.width}.png` })
      const { to } = await openSheet(shell)
      const found = (await seriousViolations(shell.page, '[role="dialog"]')).map((violation) => `sheet: ${violation}`)
      await to.fill('2020-01-01')
      await shell.settle()
      if (SHOTS) await shell.page.screenshot({ path: `${SHOTS}/books-export-${viewport.width}.png` })
      found.push(...(await seriousViolations(shell.page, '[role="dialog"]')).map((violation) => `sheet refusing: ${violation}`))
      assert.deepEqual(found, [])
      await shell.context.close()
    })
  }
})
