// Papers that leave the app, made in the real window as the owner makes them: a bill
// printed by the web engine to a PDF in the documents folder, read back with poppler's
// tools and looked at as a picture, shown with the desktop's viewer; and the books
// exported as CSV files, read back by a CSV reader, their sums those of the books screen.
// On the kulfi sample and on a kept copy of it.
import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { existsSync, mkdirSync, readdirSync } from 'node:fs'
import { join } from 'node:path'
import { dispatchAll, keepCopyFromPicker } from './keptBusiness.mjs'
import { paiseOf, papersDesktop, pdfPictures, readCsv, readPdf } from './papers.mjs'
import { startWindowDriver } from './windowDriver.mjs'

// A4 in points, as the PDF states its page size.
const A4 = { width: 595.28, height: 841.89 }

// The direction override last: it turns what follows it, to the end of the name.
const HOSTILE_CLIENT = `<img src=x onerror="window.hacked=1"> ${'w'.repeat(2000)} 🍦 कुल्फ़ी वाला \u202Eevil`
const HOSTILE_ORDER = [
  { type: 'CREATE_ORDER', id: 'o77', clientName: HOSTILE_CLIENT, title: '=HYPERLINK("http://x") — 🍨 matkas', valuePaise: 1234550, due: Date.now() + 86_400_000 },
  { type: 'MARK_BILLED', orderId: 'o77', billRef: '../../etc/passwd' },
  { type: 'RECORD_PAYMENT', orderId: 'o77', amountPaise: 100000, method: 'Cash' },
]

let shots = 0
const shotsFolder = () => process.env.ONDARO_WINDOW_SHOTS

async function pressButton(window, scope, text) {
  await window.waitFor(
    (css, wanted) => [...document.querySelectorAll(`${css} button`)].some((button) => button.textContent.trim() === wanted && !button.disabled),
    [scope, text],
    `no “${text}” to press in ${scope}`,
  )
  await window.evaluate(
    (css, wanted) => [...document.querySelectorAll(`${css} button`)].find((button) => button.textContent.trim() === wanted).click(),
    scope,
    text,
  )
}

// The paper notice's text once it says the paper was saved, or why it was not.
const noticeSaying = (window, start) =>
  window.waitFor(
    (wanted) => [...document.querySelectorAll('.toast')].map((toast) => toast.textContent).find((text) => text.includes(wanted)) ?? null,
    [start],
    `no notice saying “${start}”`,
    30_000,
  )

async function billAsPdf(window, place, orderId) {
  await window.open({ ...place, route: `/order/${orderId}` })
  await window.click('[aria-label="Billing and payments"]')
  await pressButton(window, '.sheet', 'Bill as PDF')
  return noticeSaying(window, 'Saved “')
}

function savedFile(notice) {
  const name = /Saved “(.+)” in /.exec(notice)?.[1]
  assert.ok(name, `the notice names no file: ${notice}`)
  return name
}

function lookAt(file, label) {
  if (!shotsFolder()) return
  mkdirSync(shotsFolder(), { recursive: true })
  shots += 1
  pdfPictures(file, join(shotsFolder(), `paper-${shots}-${label}`))
}

// The books tiles of the month as the screen shows them, in paise.
async function monthTiles(window, place) {
  await window.open({ ...place, route: '/books' })
  await pressButton(window, '.vtog', 'Month')
  const tiles = await window.waitFor(
    () => {
      const cards = [...document.querySelectorAll('.tiles4 .card')]
      return cards.length === 4 ? cards.map((card) => [card.querySelector('.lbl').textContent, card.querySelector('.money').textContent]) : null
    },
    [],
    'the books show no four tiles',
  )
  return Object.fromEntries(tiles.map(([label, money]) => [label, paiseOf(money)]))
}

const sumOf = (rows, column) => rows.reduce((sum, row) => sum + Math.round(Number(row[column]) * 100), 0)
// The tiles show whole rupees, the files rupees and paise.
const asTileShowsIt = (paise) => Math.round(paise / 100) * 100

describe('papers that leave the app', { timeout: 300_000 }, () => {
  let driver
  let desktop
  before(async () => {
    driver = await startWindowDriver({
      environment: (scratch) => {
        desktop = papersDesktop(scratch)
        return desktop.env
      },
    })
  })
  after(() => driver?.stop())

  test('a bill as a PDF: real text on one A4 page, fonts embedded, shown by the default viewer', async () => {
    const window = await driver.openWindow()
    try {
      const place = { demo: 'kulfi' }
      assert.equal(existsSync(desktop.documents), false)
      const started = Date.now()
      const notice = await billAsPdf(window, place, 'o4')
      console.log(`# a bill written in ${Date.now() - started} ms, from opening the thread to the notice`)
      const name = savedFile(notice)
      assert.equal(name, 'Matka Kulfi House — MKH·04 — MKH-2026-27-041.pdf')
      const file = join(desktop.documents, name)
      const pdf = readPdf(file)
      lookAt(file, 'part-paid')
      assert.equal(pdf.pages, 1)
      assert.ok(Math.abs(pdf.width - A4.width) < 1 && Math.abs(pdf.height - A4.height) < 1, `the page is ${pdf.width} × ${pdf.height} pt`)
      for (const text of ['Matka Kulfi House', 'MKH/2026-27/041', 'MKH·04', 'Date billed', '₹7,200', 'Payment · Bank', '− ₹4,000', 'Balance due', '₹3,200']) {
        assert.ok(pdf.text.includes(text), `the bill's text has no “${text}”:\n${pdf.text}`)
      }
      assert.ok(pdf.fonts.length > 0 && pdf.fonts.every((font) => font.embedded), `fonts not embedded: ${JSON.stringify(pdf.fonts)}`)
      assert.ok(pdf.fonts.some((font) => /IBMPlexSans/.test(font.name)), `the page's own font is not used: ${JSON.stringify(pdf.fonts)}`)
      assert.deepEqual(readdirSync(desktop.documents), [name], 'something besides the bill is in the folder')

      await pressButton(window, '.toast', 'Open')
      const shown = await waitForViewer(desktop, 1)
      assert.deepEqual(shown, [file])

      const paid = savedFile(await billAsPdf(window, place, 'o5'))
      const paidPdf = readPdf(join(desktop.documents, paid))
      lookAt(join(desktop.documents, paid), 'paid')
      assert.ok(paidPdf.text.includes('Paid in full'), paidPdf.text)
      assert.ok(!paidPdf.text.includes('Balance due'), paidPdf.text)
    } finally {
      await window.close()
    }
  })

  test('hostile names are text, wrap inside the page, and make a plain file name', async () => {
    const window = await driver.openWindow()
    try {
      const id = await keepCopyFromPicker(window)
      await dispatchAll(window, HOSTILE_ORDER)
      const name = savedFile(await billAsPdf(window, { business: id }, 'o77'))
      // The reference's separators are replaced and its leading dots dropped: no folder in it.
      assert.equal(name, 'Matka Kulfi House — MKH·77 — -..-etc-passwd.pdf')
      const file = join(desktop.documents, name)
      assert.ok(existsSync(file), `no ${file}`)
      const pdf = readPdf(file)
      lookAt(file, 'hostile')
      assert.equal(await window.evaluate(() => window.hacked ?? null), null, 'the name ran as markup')
      const flat = pdf.written.replace(/\s+/g, '')
      assert.ok(flat.includes('<imgsrc=xonerror="window.hacked=1">'), 'the markup is not on the bill as text')
      assert.ok(flat.includes('w'.repeat(2000)), 'the long name is not whole on the bill')
      assert.ok(pdf.text.includes('=HYPERLINK'), 'the title is not on the bill')
      assert.ok(pdf.rightmost <= pdf.width, `text runs off the page, to ${pdf.rightmost} pt of ${pdf.width}`)
      // A name of 2,000 letters fills more than a page: the bill goes on, on the next one.
      assert.equal(pdf.pages, 2)
      assert.ok(pdf.text.includes('₹12,345.50') || pdf.text.includes('₹12,346'), `the billed value is not there:\n${pdf.text.slice(0, 3000)}`)
    } finally {
      await window.close()
    }
  })

  test('the books as CSV files whose sums are the books screen’s month, on the sample and a kept business', async () => {
    const window = await driver.openWindow()
    try {
      const kept = await keepCopyFromPicker(window)
      await dispatchAll(window, HOSTILE_ORDER)
      for (const place of [{ demo: 'kulfi' }, { business: kept }]) {
        const tiles = await monthTiles(window, place)
        await pressButton(window, '.page', 'Export books (CSV)')
        await pressButton(window, '.sheet', 'Export')
        const notice = await noticeSaying(window, 'Saved the books')
        assert.match(notice, /3 CSV files/)
        const month = new Date().toISOString().slice(0, 7)
        const files = readdirSync(desktop.documents).filter((file) => file.endsWith('.csv') && file.includes(` books ${month}-01 to `))
        // The kept copy has the sample's name: each export replaces the one before.
        const part = (kind) => {
          const found = files.filter((file) => file.startsWith('Matka Kulfi House — books') && file.endsWith(`— ${kind}.csv`))
          assert.equal(found.length, 1, `${kind}: ${files.join(', ')}`)
          return readCsv(join(desktop.documents, found[0]))
        }
        const orders = part('orders')
        const payments = part('payments')
        const expenses = part('expenses')
        for (const csv of [orders, payments, expenses]) assert.ok(csv.marked, 'a CSV file has no byte-order mark')
        assert.equal(asTileShowsIt(sumOf(orders.rows, 'Billed value (₹)')), tiles.Billed)
        assert.equal(asTileShowsIt(sumOf(payments.rows, 'Amount (₹)')), tiles.Collected)
        assert.equal(asTileShowsIt(sumOf(expenses.rows, 'Amount (₹)')), tiles.Costs)
        if (place.business) {
          const hostile = orders.rows.find((row) => row.Order === 'MKH·77')
          assert.ok(hostile, 'the kept business’s new order is not in its books')
          assert.equal(hostile.Client, HOSTILE_CLIENT)
          assert.equal(hostile.Title, `'=HYPERLINK("http://x") — 🍨 matkas`)
          assert.equal(hostile['Billed value (₹)'], '12345.50')
          assert.equal(hostile['Balance (₹)'], '11345.50')
        }
      }
    } finally {
      await window.close()
    }
  })
})

async function waitForViewer(desktop, count) {
  const until = Date.now() + 10_000
  for (;;) {
    const shown = desktop.opened()
    if (shown.length >= count || Date.now() > until) return shown
    await new Promise((resume) => setTimeout(resume, 100))
  }
}
