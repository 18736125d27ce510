import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { goTo, nextStepButton, openOrder, openOrderPage, openSheet } from './orderPage.mjs'

// Where the keyboard is: inside the open sheet or not, and the focused element's name.
function focus(page) {
  return page.evaluate(() => {
    const element = document.activeElement
    return {
      inSheet: element?.closest('[role="dialog"]') != null,
      name: element?.getAttribute('aria-label') || element?.getAttribute('placeholder') || element?.textContent.trim() || element?.tagName,
    }
  })
}

const press = async (shell, key) => {
  await shell.page.keyboard.press(key)
  await shell.settle()
}

// Tab and Shift+Tab walk round the sheet's controls without leaving it.
async function assertFocusStaysInside(shell, sheetName) {
  for (const key of [...Array(9).fill('Tab'), ...Array(4).fill('Shift+Tab')]) {
    await press(shell, key)
    const where = await focus(shell.page)
    assert.equal(where.inSheet, true, `${sheetName}: after ${key} the focus is on ${where.name}`)
  }
}

async function activate(shell, locator) {
  await locator.focus()
  await press(shell, 'Enter')
}

// Each case opens a sheet from a thread (through the steps named), and names the
// field that should hold the focus (null: any control of the sheet) and the button
// the focus goes back to.
const CASES = [
  { order: 'o4', sheet: 'More actions', steps: [], focused: null, opener: 'More' },
  { order: 'o4', sheet: 'Move back — needs a reason', steps: ['Move back'], focused: null, opener: 'More' },
  { order: 'o4', sheet: 'Reason for moving back to Making', steps: ['Move back', 'Making'], focused: 'e.g. QC failed, remake batch', opener: 'More' },
  { order: 'o4', sheet: 'Cancel this order?', steps: ['Cancel order'], focused: 'Reason', opener: 'More' },
  { order: 'o4', sheet: 'Bill MKH/2026-27/041', steps: [], focused: null, opener: 'Billing and payments' },
  { order: 'o4', sheet: 'Bill MKH/2026-27/041', steps: ['Record payment'], focused: 'Amount ₹ · balance ₹3,200', opener: 'Billing and payments' },
  { order: 'o8', sheet: 'Not yet billed', steps: ['Mark billed'], focused: 'Your bill reference (optional)', opener: 'Billing and payments' },
  { order: 'o8', sheet: 'Not yet billed', steps: [], focused: null, opener: 'next step' },
]

describe('sheets and the keyboard', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  for (const viewport of [WIDE, NARROW]) {
    test(`each order sheet takes the focus, keeps it, and gives it back on Escape at ${viewport.width} px`, async () => {
      for (const { order, sheet: title, steps, focused, opener } of CASES) {
        const shell = await openOrder(harness, order, { viewport })
        const name = `${title} after ${[opener, ...steps].join(' → ')}`
        const openerButton = opener === 'next step' ? nextStepButton(shell.thread) : shell.thread.getByRole('button', { name: opener, exact: true })
        await activate(shell, openerButton)
        for (const step of steps) {
          const sheet = openSheet(shell.page)
          const control = step === 'Making' ? sheet.locator('.pill', { hasText: step }) : sheet.getByRole('button', { name: step, exact: true })
          await activate(shell, control)
        }
        assert.equal(await shell.page.getByRole('dialog', { name: title, exact: true }).count(), 1, `${name}: open`)
        const where = await focus(shell.page)
        assert.equal(where.inSheet, true, `${name}: the sheet takes the focus (it is on ${where.name})`)
        if (focused) assert.equal(where.name, focused, `${name}: the field takes the focus`)
        await assertFocusStaysInside(shell, name)
        await press(shell, 'Escape')
        assert.equal(await shell.page.getByRole('dialog').count(), 0, `${name}: Escape closes it`)
        const back = await focus(shell.page)
        const openerName = opener === 'next step' ? 'Move to Billed' : opener
        assert.ok(back.name.startsWith(openerName), `${name}: the focus went back to ${back.name}, not to ${openerName}`)
        assert.deepEqual(shell.errors, [])
        await shell.context.close()
      }
    })

    test(`the billing sheet works from the keyboard alone and hands the focus back to its action row at ${viewport.width} px`, async () => {
      const shell = await openOrder(harness, 'o4', { viewport })
      await activate(shell, shell.thread.getByRole('button', { name: 'Billing and payments', exact: true }))
      assert.equal((await focus(shell.page)).name, 'Record payment')
      await press(shell, 'Enter')
      assert.equal((await focus(shell.page)).name, 'Amount ₹ · balance ₹3,200')
      await shell.page.keyboard.type('3200')
      await press(shell, 'Enter')
      assert.equal(await shell.page.getByRole('dialog').count(), 1, 'the sheet stays open')
      assert.deepEqual(await focus(shell.page), { inSheet: true, name: 'Mark paid' })
      await press(shell, 'Escape')
      assert.equal((await focus(shell.page)).name, 'Billing and payments')
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    })

    test(`the request sheet takes the focus and gives it back to "New" at ${viewport.width} px`, async () => {
      const shell = await openOrderPage(harness, { viewport, viewer: 'm-lata' })
      await goTo(shell, '/requests')
      await activate(shell, shell.page.getByRole('button', { name: 'New', exact: true }))
      assert.equal(await shell.page.getByRole('dialog', { name: 'Request to owner' }).count(), 1)
      assert.deepEqual(await focus(shell.page), { inSheet: true, name: 'What do you need? (e.g. Restock rock salt)' })
      await assertFocusStaysInside(shell, 'Request to owner')
      await press(shell, 'Escape')
      assert.equal(await shell.page.getByRole('dialog').count(), 0)
      assert.equal((await focus(shell.page)).name, 'New')
      await shell.context.close()
    })
  }
})
