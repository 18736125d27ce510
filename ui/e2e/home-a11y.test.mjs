import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { seriousViolations } from './axe.mjs'
import { startPage } from './harness.mjs'
import { openHome, pickMode } from './homePage.mjs'
import { NARROW, WIDE } from './shellPage.mjs'

const STATES = [
  { name: 'inbox', steps: [] },
  { name: 'inbox with an order open', path: '#/order/o4', steps: [] },
  { name: 'order board', steps: [(s) => pickMode(s, 'Order board')] },
  { name: 'today digest', steps: [(s) => pickMode(s, 'Today')] },
  { name: 'calendar', steps: [(s) => pickMode(s, 'Calendar')] },
  {
    name: 'new-order sheet',
    sheet: true,
    steps: [
      async (s) => {
        await s.page.getByRole('button', { name: 'New order', exact: true }).click()
        await s.settle()
      },
    ],
  },
  {
    name: 'billing sheet over the digest',
    sheet: true,
    steps: [
      (s) => pickMode(s, 'Today'),
      async (s) => {
        await s.page.locator('.digest').getByRole('button', { name: 'Payment', exact: true }).first().click()
        await s.settle()
      },
    ],
  },
]

describe('accessibility of the owner’s home', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  for (const viewport of [WIDE, NARROW]) {
    test(`no serious or critical violation in any mode or sheet at ${viewport.width} px`, async () => {
      const found = []
      for (const { name, path, sheet, steps } of STATES) {
        if (path && viewport === NARROW) continue
        // axe waits on timers: the clock runs.
        const shell = await openHome(harness, { viewport, path, holdClock: false })
        for (const step of steps) await step(shell)
        // With a sheet open, the page behind the scrim is not meant to be read: the sheet is checked.
        if (sheet) assert.equal(await shell.page.getByRole('dialog').count(), 1, `${name}: the sheet is open`)
        for (const violation of await seriousViolations(shell.page, sheet ? '[role="dialog"]' : null)) found.push(`${name}: ${violation}`)
        await shell.context.close()
      }
      assert.deepEqual(found, [])
    })
  }
})
