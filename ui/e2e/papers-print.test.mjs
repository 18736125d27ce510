// The bill as Chromium's own engine prints it, from the page's markup and print style
// sheet, with names no sample holds for the client: one A4 page, its texts real text in
// the page's own font (read back with pdftotext and pdffonts), and the bill as wide as
// the page's printable width whatever the name, names in other scripts text too. With ONDARO_SHOTS set, each PDF and a
// PNG of its page (pdftoppm) are left there to look at.
import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { mkdtempSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { HOSTILE_NAMES } from './adminPage.mjs'
import { startPage } from './harness.mjs'
import { kulfi, openOrder } from './orderPage.mjs'
import { installPapersHost } from './papersHost.mjs'

const SHOTS = process.env.ONDARO_SHOTS
// A4's width inside the printer's quarter-inch margins, at the engine's 96 pixels to the
// inch: the window the print style sheet is tried in (the PDF has its own A4 pages).
const PRINTABLE = { width: Math.floor(((210 - 12.7) / 25.4) * 96), height: 1000 }

function withClient(name) {
  const dataset = kulfi()
  dataset.clients.find((client) => client.id === 'c-hotel').name = name
  return dataset
}

// The bill's layout under the print style sheet, then the page printed to a PDF, both
// while the bill is on the page as the host would print it.
async function printedWhileOnPage(page) {
  await page.emulateMedia({ media: 'print' })
  const layout = await page.evaluate(() => {
    const paper = document.querySelector('#paper .paper')
    const app = document.getElementById('root')
    return {
      width: paper.getBoundingClientRect().width,
      scroll: paper.scrollWidth,
      client: paper.clientWidth,
      widest: Math.max(...[...paper.querySelectorAll('*')].map((element) => element.getBoundingClientRect().right)),
      page: document.documentElement.scrollWidth,
      appShown: getComputedStyle(app).display !== 'none',
      images: document.querySelectorAll('#paper img').length,
    }
  })
  if (SHOTS) await page.screenshot({ path: join(SHOTS, `bill-print-${shotNumber++}.png`), fullPage: true })
  await page.emulateMedia({ media: null })
  const pdf = await page.pdf({ preferCSSPageSize: true })
  return { layout, pdf }
}

let shotNumber = 0
const withoutSpace = (text) => text.replace(/\s+/g, '')

describe('the bill as printed', () => {
  let harness
  let folder
  before(async () => {
    harness = await startPage()
    folder = SHOTS ?? mkdtempSync(join(tmpdir(), 'ondaro-bill-'))
  })
  after(() => harness.close())

  test('with no bill on the page, a print shows the app as it stands rather than an empty page', async () => {
    const shell = await openOrder(harness, 'o4', { viewport: PRINTABLE })
    await shell.page.emulateMedia({ media: 'print' })
    const shown = await shell.page.evaluate(() => getComputedStyle(document.getElementById('root')).display)
    assert.notEqual(shown, 'none')
    await shell.context.close()
  })

  // A name of 2,000 characters wraps over some forty lines, and the bill goes on to a
  // second page; every other bill is one page.
  const pagesFor = (name) => (name.length > 1000 ? '2' : '1')
  // Names in other scripts are drawn in the system's fonts for them.
  const OTHER_SCRIPTS = ['श्री गणेश स्वीट्स', 'அன்னபூர்ணா கேட்டரர்ஸ்']
  for (const [index, name] of ['Hotel Sahyadri Grand', ...OTHER_SCRIPTS, ...HOSTILE_NAMES].entries()) {
    const label = name.length > 40 ? `${name.slice(0, 12)}… (${name.length} characters)` : JSON.stringify(name)
    test(`a client named ${label}: A4 pages of text in the page’s font, the bill within their width`, async () => {
      let papers
      let printed = null
      const shell = await openOrder(harness, 'o4', {
        viewport: PRINTABLE,
        dataset: withClient(name),
        beforeLoad: async (page) => (papers = await installPapersHost(page)),
      })
      papers.whilePrinting = async (page) => (printed = await printedWhileOnPage(page))
      await shell.thread.getByRole('button', { name: 'Billing and payments' }).click()
      await shell.settle()
      await shell.page.getByRole('dialog').getByRole('button', { name: 'Bill as PDF' }).click()
      await shell.page.locator('.ptoast').waitFor()
      assert.ok(printed, 'the host was never asked to print')

      const { layout, pdf } = printed
      assert.equal(layout.appShown, false, 'the app is printed beside the bill')
      assert.equal(layout.images, 0, 'an element was made from the name')
      assert.equal(layout.width, PRINTABLE.width, 'the bill is not as wide as the printable page')
      assert.ok(
        layout.scroll <= layout.client && layout.widest <= PRINTABLE.width && layout.page <= PRINTABLE.width,
        `the bill runs off the page: ${JSON.stringify(layout)}`,
      )

      const file = join(folder, `bill-${index}.pdf`)
      writeFileSync(file, pdf)
      const pages = /Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [file], { encoding: 'utf8' }))[1]
      assert.equal(pages, pagesFor(name), 'the bill takes another number of pages')
      const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' })
      for (const expected of [
        'Matka Kulfi House',
        'Pune',
        'Bill reference',
        'MKH/2026-27/041',
        'MKH·04',
        'Rose kulfi — 240 pcs for the anniversary dinner',
        '₹7,200',
        '− ₹4,000',
        'Balance due',
        '₹3,200',
        'Amounts in Indian rupees.',
      ]) {
        assert.ok(text.includes(expected), `“${expected}” is not text in the PDF:\n${text.slice(0, 600)}`)
      }
      const readable = withoutSpace(name.replace(/[\u202e\u{1F300}-\u{1FAFF}]/gu, ''))
      const reversed = [...readable].reverse().join('')
      assert.ok(
        withoutSpace(text).includes(readable) || withoutSpace(text).includes(reversed),
        `the client’s name is not text in the PDF:\n${text.slice(0, 600)}`,
      )
      const fonts = execFileSync('pdffonts', [file], { encoding: 'utf8' })
      assert.match(fonts, /IBMPlexSans/, `the page’s font is not embedded:\n${fonts}`)
      if (SHOTS) execFileSync('pdftoppm', ['-png', '-r', '60', '-singlefile', file, join(folder, `bill-${index}`)])
      assert.deepEqual(shell.errors, [])
      assert.deepEqual(shell.dialogs, [])
      await shell.context.close()
    })
  }
})
