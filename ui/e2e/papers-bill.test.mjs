// A bill written to a PDF, on the page against a host the test scripts: what the page
// hands the host and what the bill's root holds at that moment, the notice after it and
// its "Open", a refusal, one bill at a time, the keyboard, and the axe rules. The print
// itself, in Chromium's own engine, is in papers-print.test.mjs; the real window's PDF
// is read back in ui/window/.
import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { seriousViolations } from './axe.mjs'
import { startPage } from './harness.mjs'
import { kulfi, openOrder } from './orderPage.mjs'
import { installPapersHost } from './papersHost.mjs'
import { NARROW, WIDE } from './shellPage.mjs'

const SHOTS = process.env.ONDARO_SHOTS
const BILL_PDF = 'Bill as PDF'
const O4_FILE = 'Matka Kulfi House — MKH·04 — MKH-2026-27-041.pdf'

// The billing sheet of an order, on a page with the papers' host (or, `host: false`, none).
async function openBilling(harness, orderId, { host = true, viewport = WIDE, holdClock = true, dataset } = {}) {
  let papers = null
  const shell = await openOrder(harness, orderId, {
    viewport,
    holdClock,
    dataset,
    beforeLoad: host ? async (page) => (papers = await installPapersHost(page)) : undefined,
  })
  await shell.thread.getByRole('button', { name: 'Billing and payments' }).click()
  await shell.settle()
  const sheet = shell.page.getByRole('dialog')
  return { ...shell, papers, sheet, billButton: sheet.getByRole('button', { name: BILL_PDF }) }
}

// Polls what the host heard (it lives in the test, not the page) until it holds.
async function until(holds, what) {
  for (const started = Date.now(); !holds(); ) {
    if (Date.now() - started > 5000) assert.fail(`the host never heard ${what}`)
    await new Promise((resume) => setTimeout(resume, 20))
  }
}

const paperToast = (page) => page.locator('.toast.ptoast')
const paperOnPage = (page) => page.locator('#paper').count()

// Once whatever fades in has settled.
async function shoot(page, name) {
  if (!SHOTS) return
  await page.evaluate(() => Promise.all(document.getAnimations().map((animation) => animation.finished.catch(() => null))))
  await page.screenshot({ path: `${SHOTS}/${name}.png` })
}

describe('a bill written as a PDF', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  const OFFERED = [
    { name: 'a billed order with a host', orderId: 'o4', host: true, offered: true },
    { name: 'a paid order with a host', orderId: 'o5', host: true, offered: true },
    { name: 'an order not billed yet', orderId: 'o8', host: true, offered: false },
    { name: 'a billed order in a plain browser', orderId: 'o4', host: false, offered: false },
  ]
  for (const { name, orderId, host, offered } of OFFERED) {
    test(`"Bill as PDF" ${offered ? 'is' : 'is not'} offered on ${name}`, async () => {
      const shell = await openBilling(harness, orderId, { host })
      assert.equal(await shell.billButton.count(), offered ? 1 : 0)
      assert.equal(await paperOnPage(shell.page), 0, 'a bill is on the page before anything was printed')
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    })
  }

  test('the bill of o4 is on the page, outside the app, as the host prints it; then it goes and the notice names the file', async () => {
    const shell = await openBilling(harness, 'o4')
    const { page, papers } = shell
    await shell.billButton.click()
    await until(() => papers.callsTo('paper_bill').length === 1, 'paper_bill')
    const [call] = papers.callsTo('paper_bill')
    assert.deepEqual(call.args, { business: 'Matka Kulfi House', code: 'MKH·04', billRef: 'MKH/2026-27/041' })
    assert.deepEqual(call.shown, {
      outsideApp: true,
      business: 'Matka Kulfi House',
      city: 'Pune',
      heading: 'Bill',
      facts: ['Bill reference: MKH/2026-27/041', 'Date billed: 11 Mar 2026', 'Order: MKH·04'],
      client: 'Hotel Sahyadri Grand',
      lines: [
        ['Rose kulfi — 240 pcs for the anniversary dinner', '', '₹7,200'],
        ['Payment · Bank', '12 Mar 2026', '− ₹4,000'],
      ],
      balance: ['Balance due', '₹3,200'],
      footer: 'Amounts in Indian rupees.',
      fontsLoaded: true,
    })
    const toast = paperToast(page)
    await toast.waitFor()
    assert.equal(await toast.locator('span').textContent(), `Saved “${O4_FILE}” in Documents`)
    assert.equal(await toast.getAttribute('role'), 'status')
    assert.equal(await paperOnPage(page), 0, 'the bill stayed on the page after it was written')
    await shoot(page, 'bill-toast-1280')

    await toast.getByRole('button', { name: 'Open' }).click()
    await until(() => papers.callsTo('paper_open').length === 1, 'paper_open')
    assert.deepEqual(papers.callsTo('paper_open')[0].args, { paper: 'paper-1' })
    await toast.waitFor({ state: 'detached' })
    assert.deepEqual(shell.errors, [])
    await shell.context.close()
  })

  // A measure, not a limit: the page's clock runs, as the time is read from it.
  test('the time from the press to the host asked to print: the bill drawn, laid out and its fonts in', async () => {
    const shell = await openBilling(harness, 'o4', { holdClock: false })
    const { page, papers } = shell
    const times = []
    for (let run = 1; run <= 15; run++) {
      await page.evaluate(() => document.addEventListener('click', () => (window.clickedAt = performance.now()), { capture: true, once: true }))
      await shell.billButton.click()
      await until(() => papers.callsTo('paper_bill').length === run, `paper_bill ${run}`)
      await paperToast(page).waitFor()
      const [clickedAt, calledAt] = await page.evaluate(() => [window.clickedAt, window.paperCallTimes.at(-1).at])
      times.push(calledAt - clickedAt)
      await paperToast(page).locator('span').click()
    }
    const sorted = [...times].sort((a, b) => a - b)
    console.log(`# press to paper_bill over ${times.length}: first ${times[0].toFixed(1)} ms, median ${sorted[7].toFixed(1)} ms, worst ${sorted.at(-1).toFixed(1)} ms`)
    assert.ok(papers.calls.every((call) => call.name !== 'paper_bill' || call.shown?.fontsLoaded), 'a bill was printed before its fonts were in')
    await shell.context.close()
  })

  test('the host is asked to print only once the faces of the bill’s own letters have arrived', async () => {
    // Only the bill shows the city in the regular weight on a narrow window, and "ñ" is
    // in the face fetched when a text first needs it.
    const dataset = kulfi()
    dataset.business.city = 'Ñuñoa'
    const shell = await openBilling(harness, 'o4', { viewport: NARROW, dataset })
    const { page, papers } = shell
    const faceIn = () => page.evaluate(() => document.fonts.check('400 1em "IBM Plex Sans"', 'ñ'))
    assert.equal(await faceIn(), false, 'the face was there before the bill, so this proves nothing')
    papers.whilePrinting = (shown) => shown.evaluate(() => document.fonts.check('400 1em "IBM Plex Sans"', 'ñ'))
    await shell.billButton.click()
    await until(() => papers.callsTo('paper_bill').length === 1, 'paper_bill')
    assert.equal(papers.callsTo('paper_bill')[0].shown, true, 'the bill was printed before its face arrived')
    await shell.context.close()
  })

  test('a host that cannot write the bill says why, offers nothing to open, and the bill can be tried again', async () => {
    const shell = await openBilling(harness, 'o4')
    const { page, papers } = shell
    papers.refusal = 'The Documents folder /home/meera/Documents cannot be written: Permission denied'
    await shell.billButton.click()
    const toast = paperToast(page)
    await toast.waitFor()
    assert.equal(
      await toast.textContent(),
      'Could not save the bill — The Documents folder /home/meera/Documents cannot be written: Permission denied',
    )
    assert.equal(await toast.getByRole('button').count(), 0)
    assert.equal(await paperOnPage(page), 0)

    papers.refusal = null
    await shell.billButton.click()
    await until(() => papers.callsTo('paper_bill').length === 2, 'the second paper_bill')
    await page.getByText(`Saved “${O4_FILE}” in Documents`).waitFor()
    assert.deepEqual(shell.errors, [])
    await shell.context.close()
  })

  test('while a bill is being written the button is unavailable and a second press prints nothing', async () => {
    const shell = await openBilling(harness, 'o4')
    const { page, papers, billButton } = shell
    papers.held = true
    await billButton.click()
    await until(() => papers.callsTo('paper_bill').length === 1, 'paper_bill')
    assert.equal(await billButton.getAttribute('aria-disabled'), 'true')
    await billButton.click({ force: true })
    await shell.settle()
    assert.equal(papers.callsTo('paper_bill').length, 1)
    assert.equal(await paperOnPage(page), 1, 'the bill left the page before the host had written it')
    papers.release()
    await paperToast(page).waitFor()
    assert.equal(await billButton.getAttribute('aria-disabled'), null)
    assert.equal(await paperOnPage(page), 0)
    await shell.context.close()
  })

  test('"Open" that the desktop cannot follow says the host’s reason', async () => {
    const shell = await openBilling(harness, 'o4')
    const { page, papers } = shell
    papers.openRefusal = 'No application is set to open PDF files.'
    await shell.billButton.click()
    await paperToast(page).getByRole('button', { name: 'Open' }).click()
    await page.getByText('No application is set to open PDF files.', { exact: true }).waitFor()
    assert.equal(await paperToast(page).getByRole('button').count(), 0)
    await shell.context.close()
  })

  test('the notice goes after a while, but not while the pointer or the keyboard is on it', async () => {
    const shell = await openBilling(harness, 'o4')
    const { page } = shell
    const toast = paperToast(page)
    await shell.billButton.click()
    await toast.waitFor()
    await toast.hover()
    await page.clock.runFor(20_000)
    assert.equal(await toast.count(), 1, 'the notice went from under the pointer')
    await page.mouse.move(5, 5)
    await toast.getByRole('button', { name: 'Open' }).focus()
    await page.clock.runFor(20_000)
    assert.equal(await toast.count(), 1, 'the notice went from under the keyboard')
    await shell.billButton.focus()
    await page.clock.runFor(7_000)
    assert.equal(await toast.count(), 1, 'the notice went before its time')
    await page.clock.runFor(2_000)
    assert.equal(await toast.count(), 0, 'the notice stayed')
    await shell.context.close()
  })

  test('by keyboard: the button is reached and pressed, the notice’s "Open" is reached from the sheet, Escape sends the notice away', async () => {
    const shell = await openBilling(harness, 'o4')
    const { page, papers } = shell
    const focusedText = () => page.evaluate(() => document.activeElement?.textContent?.trim())
    for (let presses = 0; presses < 8 && (await focusedText()) !== BILL_PDF; presses++) await page.keyboard.press('Tab')
    assert.equal(await focusedText(), BILL_PDF)
    await page.keyboard.press('Enter')
    await paperToast(page).waitFor()
    assert.equal(await focusedText(), BILL_PDF, 'the focus left the button while the bill was written')

    await page.keyboard.press('Tab')
    assert.equal(await focusedText(), 'Open', 'Tab from the sheet’s last control does not reach the notice')
    await page.keyboard.press('Escape')
    await paperToast(page).waitFor({ state: 'detached' })
    assert.equal(await focusedText(), BILL_PDF, 'the focus did not go back from the notice')
    assert.equal(await page.getByRole('dialog').count(), 1, 'Escape on the notice closed the sheet too')

    await page.keyboard.press('Enter')
    await paperToast(page).waitFor()
    await page.keyboard.press('Tab')
    await page.keyboard.press('Enter')
    await until(() => papers.callsTo('paper_open').length === 1, 'paper_open')
    await shell.context.close()
  })

  for (const viewport of [WIDE, NARROW]) {
    test(`no serious or critical violation on the billing sheet with its button and on the notice at ${viewport.width} px`, async () => {
      const shell = await openBilling(harness, 'o4', { viewport, holdClock: false })
      const found = []
      await shoot(shell.page, `billing-sheet-${viewport.width}`)
      for (const violation of await seriousViolations(shell.page, '[role="dialog"]')) found.push(`billing sheet: ${violation}`)
      await shell.billButton.click()
      await paperToast(shell.page).waitFor()
      await shoot(shell.page, `bill-toast-${viewport.width}`)
      for (const violation of await seriousViolations(shell.page, '.ptoast')) found.push(`notice: ${violation}`)
      const box = await paperToast(shell.page).boundingBox()
      assert.ok(box.x >= 0 && box.x + box.width <= viewport.width, `the notice runs off the window: ${JSON.stringify(box)}`)
      assert.deepEqual(found, [])
      await shell.context.close()
    })
  }
})
