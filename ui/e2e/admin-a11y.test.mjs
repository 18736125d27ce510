import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { violationsAcross } from './axe.mjs'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { openOrderPage } from './orderPage.mjs'

const STATES = [
  { name: 'books, week', path: '#/books', steps: [] },
  { name: 'books, month', path: '#/books', steps: [(s) => s.page.getByRole('button', { name: 'Month', exact: true }).click()] },
  {
    name: 'billing sheet over the books',
    path: '#/books',
    sheet: true,
    steps: [(s) => s.page.locator('.page.books .mini').first().getByRole('button').click()],
  },
  { name: 'workflow editor', path: '#/workflow', steps: [] },
  { name: 'clients', path: '#/clients', steps: [] },
]

describe('accessibility of the owner’s administration', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  for (const viewport of [WIDE, NARROW]) {
    test(`no serious or critical violation on the books, the workflow editor and the clients at ${viewport.width} px`, async () => {
      const found = await violationsAcross(STATES, ({ path }) => openOrderPage(harness, { viewport, path, holdClock: false }))
      assert.deepEqual(found, [])
    })
  }
})
