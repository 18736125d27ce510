import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { booksOnScreen, ist, tokenColour } from './adminPage.mjs'
import { kulfi, openOrderPage } from './orderPage.mjs'

// Expenses on the edges of the week of 9–16 March 2026: one at its first instant, one
// at the next week's first instant, one booked to a team that is gone and one to no team.
function withEdgeExpenses() {
  const dataset = kulfi()
  dataset.expenses = [
    { id: 'e1', label: 'Milk', amountPaise: 10000, at: ist('2026-03-09T00:00'), teamId: 'kitchen' },
    { id: 'e2', label: 'Petrol', amountPaise: 70000, at: ist('2026-03-16T00:00'), teamId: 'delivery' },
    { id: 'e3', label: 'Old', amountPaise: 90000, at: ist('2026-03-08T23:59'), teamId: 'kitchen' },
    { id: 'e4', label: 'Pots', amountPaise: 30000, at: ist('2026-03-10T12:00'), teamId: 'gone' },
    { id: 'e5', label: 'Rent', amountPaise: 30000, at: ist('2026-03-11T12:00') },
  ]
  return dataset
}

describe('the books’ period', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  for (const viewport of [WIDE, NARROW]) {
    test(`on a Sunday night the week began the Monday before, at ${viewport.width} px`, async () => {
      const shell = await openOrderPage(harness, { viewport, path: '#/books', dataset: withEdgeExpenses(), heldAt: ist('2026-03-15T23:30') })
      const books = await booksOnScreen(shell.page)
      assert.equal(books.meta, 'This week · Mon–Sun')
      assert.deepEqual(books.pressed, ['Week'])
      assert.equal(books.tiles[2], 'Costs ₹700')
      // "Team" and "Whole business" tie at ₹300 and keep the order they first occur in.
      assert.deepEqual(books.groups, [
        { name: 'Team', amount: '₹300', width: '43%' },
        { name: 'Whole business', amount: '₹300', width: '43%' },
        { name: 'Kitchen', amount: '₹100', width: '14%' },
      ])
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    })
  }

  test('on a Monday just after midnight the week starts that midnight; the month holds both', async () => {
    const shell = await openOrderPage(harness, { path: '#/books', dataset: withEdgeExpenses(), heldAt: ist('2026-03-16T00:30') })
    let books = await booksOnScreen(shell.page)
    assert.equal(books.tiles[2], 'Costs ₹700')
    assert.deepEqual(books.groups, [{ name: 'Delivery', amount: '₹700', width: '100%' }])

    await shell.page.getByRole('button', { name: 'Month', exact: true }).click()
    await shell.settle()
    books = await booksOnScreen(shell.page)
    assert.equal(books.meta, 'March 2026')
    assert.deepEqual(books.pressed, ['Month'])
    assert.equal(books.tiles[2], 'Costs ₹2,300')
    await shell.context.close()
  })

  test('a week without expenses says so, and the net is ok at zero and alert below it', async () => {
    const dataset = kulfi()
    dataset.expenses = []
    dataset.orders = dataset.orders.map((order) => ({ ...order, payments: [] }))
    const shell = await openOrderPage(harness, { path: '#/books', dataset })
    let books = await booksOnScreen(shell.page)
    assert.equal(books.noSpending, 'No expenses this week.')
    assert.deepEqual(books.groups, [])
    assert.equal(books.tiles[3], 'Net ₹0')
    assert.equal(books.net, await tokenColour(shell.page, '--ok'))

    await shell.dispatch({ type: 'ADD_EXPENSE', label: 'Ice', amountPaise: 50000 })
    await shell.settle()
    books = await booksOnScreen(shell.page)
    assert.equal(books.tiles[3], 'Net ₹-500')
    assert.equal(books.net, await tokenColour(shell.page, '--alert'))
    await shell.context.close()
  })
})
