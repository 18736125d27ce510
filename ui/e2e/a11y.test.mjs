import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { seriousViolations } from './axe.mjs'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { goTo, openOrderPage, openSheet } from './orderPage.mjs'

const click = async (shell, locator) => {
  await locator.click()
  await shell.settle()
}
const inSheet = (shell, name, exact = true) => openSheet(shell.page).getByRole('button', { name, exact })
const threadButton = (shell, name) => shell.page.locator('.thread').getByRole('button', { name, exact: true })

// Each state is reached from a freshly opened page by the steps given.
const STATES = [
  { name: 'thread of a billed order, owner', order: 'o4', steps: [] },
  { name: 'thread of an order on its way, kitchen member', order: 'o1', viewer: 'm-suresh', steps: [] },
  { name: 'thread of a cancelled order, owner', order: 'o7', steps: [] },
  { name: 'More sheet', order: 'o4', steps: [(s) => click(s, threadButton(s, 'More'))] },
  { name: 'move-back stage picker', order: 'o4', steps: [(s) => click(s, threadButton(s, 'More')), (s) => click(s, inSheet(s, 'Move back'))] },
  {
    name: 'reason sheet with the payments block',
    order: 'o4',
    steps: [(s) => click(s, threadButton(s, 'More')), (s) => click(s, inSheet(s, 'Move back')), (s) => click(s, openSheet(s.page).locator('.pill', { hasText: 'Making' }))],
  },
  { name: 'cancel sheet with the payments block', order: 'o2', steps: [(s) => click(s, threadButton(s, 'More')), (s) => click(s, inSheet(s, 'Cancel order'))] },
  { name: 'billing sheet of an unbilled order', order: 'o8', steps: [(s) => click(s, threadButton(s, 'Billing and payments'))] },
  { name: 'billing sheet, bill form', order: 'o8', steps: [(s) => click(s, threadButton(s, 'Billing and payments')), (s) => click(s, inSheet(s, 'Mark billed'))] },
  { name: 'billing sheet, advance form', order: 'o8', steps: [(s) => click(s, threadButton(s, 'Billing and payments')), (s) => click(s, inSheet(s, 'Advance'))] },
  { name: 'billing sheet of a billed order', order: 'o4', steps: [(s) => click(s, threadButton(s, 'Billing and payments'))] },
  { name: 'billing sheet, payment form', order: 'o4', steps: [(s) => click(s, threadButton(s, 'Billing and payments')), (s) => click(s, inSheet(s, 'Record payment'))] },
  {
    name: 'billing sheet, fully received',
    order: 'o4',
    steps: [
      (s) => s.dispatch({ type: 'RECORD_PAYMENT', orderId: 'o4', amountPaise: 320000, method: 'UPI' }),
      (s) => click(s, threadButton(s, 'Billing and payments')),
    ],
  },
  { name: 'requests screen, owner', path: '/requests', steps: [] },
  { name: 'requests screen, member', path: '/requests', viewer: 'm-lata', steps: [] },
  {
    name: 'request sheet with the order choice',
    path: '/requests',
    viewer: 'm-lata',
    steps: [(s) => click(s, s.page.getByRole('button', { name: 'New', exact: true })), (s) => click(s, inSheet(s, /Urgent — blocks an order/, false))],
  },
]

describe('accessibility of working an order', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  for (const viewport of [WIDE, NARROW]) {
    test(`no serious or critical violation in any state at ${viewport.width} px`, async () => {
      const found = []
      for (const { name, order, path, viewer = 'owner', steps } of STATES) {
        const shell = await openOrderPage(harness, { viewport, viewer, holdClock: false })
        await goTo(shell, path ?? `/order/${order}`)
        if (order) await shell.page.locator('.thread').waitFor()
        for (const step of steps) await step(shell)
        // With a sheet open, the page behind the scrim is not meant to be read: the sheet is checked.
        if (steps.length) assert.equal(await shell.page.getByRole('dialog').count(), 1, `${name}: the sheet is open`)
        for (const violation of await seriousViolations(shell.page, steps.length ? '[role="dialog"]' : null)) found.push(`${name}: ${violation}`)
        await shell.context.close()
      }
      assert.deepEqual(found, [])
    })
  }
})
