import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { violationsAcross } from './axe.mjs'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { openOrderPage } from './orderPage.mjs'
import { cardButton } from './businessPage.mjs'

const STATES = [
  { name: 'business screen', steps: [] },
  { name: 'new team sheet', sheet: true, steps: [(s) => s.page.getByRole('button', { name: 'Add team', exact: true }).click()] },
  {
    name: 'new team sheet with a taken name',
    sheet: true,
    steps: [
      (s) => s.page.getByRole('button', { name: 'Add team', exact: true }).click(),
      (s) => s.page.getByRole('dialog').getByRole('textbox', { name: 'Team name' }).fill('Kitchen'),
    ],
  },
  { name: 'new person sheet', sheet: true, steps: [(s) => s.page.getByRole('button', { name: 'Add person', exact: true }).click()] },
  { name: 'move sheet', sheet: true, steps: [(s) => cardButton(s.page, 'Ravi', 'Move to…').click()] },
]

describe('accessibility of the business screen', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  for (const viewport of [WIDE, NARROW]) {
    test(`no serious or critical violation on the screen and its sheets at ${viewport.width} px`, async () => {
      const found = await violationsAcross(STATES, () => openOrderPage(harness, { viewport, path: '#/business', holdClock: false }))
      assert.deepEqual(found, [])
    })
  }
})
