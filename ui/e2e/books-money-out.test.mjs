import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { booksOnScreen } from './adminPage.mjs'
import { openOrderPage, openSheet } from './orderPage.mjs'

const moneyOutRow = (page, code) => page.locator('.page.books .mini').filter({ hasText: code })

describe('money out there', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  test('billed and delivered orders stand out until paid, whatever was received before billing', async () => {
    const shell = await openOrderPage(harness, { path: '#/books' })
    let books = await booksOnScreen(shell.page)
    assert.equal(books.moneyOut, 'Money out there · ₹27,200')
    assert.deepEqual(books.rows, [
      { title: 'Hotel Sahyadri Grand MKH·04 · ₹3,200', meta: 'Billed · part paid', button: 'Payment' },
      { title: 'Hotel Sahyadri Grand MKH·08 · ₹24,000', meta: 'Work done — not billed yet', button: 'Mark billed' },
    ])

    // Received in full but not moved on: still out, at ₹0. An advance on a delivered
    // order leaves its whole value out.
    await shell.dispatch({ type: 'RECORD_PAYMENT', orderId: 'o4', amountPaise: 320000, method: 'UPI' })
    await shell.dispatch({ type: 'RECORD_PAYMENT', orderId: 'o8', amountPaise: 500000, method: 'Cash' })
    await shell.settle()
    books = await booksOnScreen(shell.page)
    assert.deepEqual(
      books.rows.map((row) => [row.title, row.meta]),
      [
        ['Hotel Sahyadri Grand MKH·04 · ₹0', 'Billed · awaiting payment'],
        ['Hotel Sahyadri Grand MKH·08 · ₹24,000', 'Work done — not billed yet'],
      ],
    )
    const billedBefore = books.tiles[0]

    // A cancelled billed order leaves the list; its bill still counts in the tiles.
    await shell.dispatch({ type: 'CANCEL_ORDER', orderId: 'o4', reason: 'Closed', paymentsChoice: 'keep' })
    await shell.settle()
    books = await booksOnScreen(shell.page)
    assert.deepEqual(books.rows.map((row) => row.title), ['Hotel Sahyadri Grand MKH·08 · ₹24,000'])
    assert.equal(books.tiles[0], billedBefore)
    assert.equal(books.moneyOut, 'Money out there · ₹24,000')
    assert.deepEqual(shell.errors, [])
    await shell.context.close()
  })

  for (const viewport of [WIDE, NARROW]) {
    test(`a row's button opens the billing sheet once, and Escape gives the focus back, at ${viewport.width} px`, async () => {
      const shell = await openOrderPage(harness, { viewport, path: '#/books' })
      const button = moneyOutRow(shell.page, 'MKH·04').getByRole('button', { name: 'Payment' })
      await button.click()
      await shell.settle()
      assert.equal(await openSheet(shell.page).count(), 1)
      assert.match(await openSheet(shell.page).textContent(), /Bill MKH\/2026-27\/041/)
      await shell.page.keyboard.press('Escape')
      await shell.settle()
      assert.equal(await openSheet(shell.page).count(), 0)
      assert.equal(await button.evaluate((element) => element === document.activeElement), true)

      // From the keyboard the button opens it; with the mouse, the row anywhere.
      await shell.page.keyboard.press('Enter')
      await shell.settle()
      assert.equal(await openSheet(shell.page).count(), 1)
      await shell.page.keyboard.press('Escape')
      await shell.settle()
      await moneyOutRow(shell.page, 'MKH·08').locator('.meta').click()
      await shell.settle()
      assert.match(await openSheet(shell.page).textContent(), /Not yet billed/)
      await shell.context.close()
    })
  }

  test('the audit log shows the twelve newest entries, the newest first', async () => {
    const shell = await openOrderPage(harness, { path: '#/books' })
    // Each a little later than the one before: entries of one instant keep the log's order.
    for (let i = 1; i <= 13; i++) {
      await shell.dispatch({ type: 'STAGE_ADD', name: `Extra ${i}`, afterId: 'new' })
      await shell.settle()
    }
    const books = await booksOnScreen(shell.page)
    assert.equal(books.log.length, 12)
    assert.equal(books.log[0], 'Workflow: added stage “Extra 13”')
    assert.equal(books.log[11], 'Workflow: added stage “Extra 2”')
    await shell.context.close()
  })
})
