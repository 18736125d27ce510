import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { seriousViolations } from './axe.mjs'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { openOrderPage, openSheet } from './orderPage.mjs'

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
      const found = []
      for (const { name, path, sheet, steps } of STATES) {
        const shell = await openOrderPage(harness, { viewport, path, holdClock: false })
        for (const step of steps) {
          await step(shell)
          await shell.settle()
        }
        if (sheet) assert.equal(await openSheet(shell.page).count(), 1, `${name}: the sheet is open`)
        for (const violation of await seriousViolations(shell.page, sheet ? '[role="dialog"]' : null)) found.push(`${name}: ${violation}`)
        await shell.context.close()
      }
      assert.deepEqual(found, [])
    })
  }
})
