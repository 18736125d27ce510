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
    steps: [
      async (s) => {
        await s.page.getByRole('button', { name: 'New order', exact: true }).click()
        await s.settle()
      },
    ],
  },
  {
    name: 'billing sheet over the digest',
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
    for (const { name, path, steps } of STATES) {
      if (path && viewport === NARROW) continue
      test(`${name} at ${viewport.width} px has no serious or critical violation`, async () => {
        const shell = await openHome(harness, { viewport, path })
        for (const step of steps) await step(shell)
        assert.deepEqual(await seriousViolations(shell.page), [])
        await shell.context.close()
      })
    }
  }
})
