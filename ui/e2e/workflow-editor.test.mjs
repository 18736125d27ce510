import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { HOSTILE_NAMES, overflowsSideways, stageCards } from './adminPage.mjs'
import { kulfi, openOrderPage, takeToasts } from './orderPage.mjs'

const nameField = (page, position) => page.locator('.page.workflow .card.stage').nth(position - 1).locator('input')

describe('the workflow editor', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  test('locked stages show their lock word and offer no controls; unlocked ones are named by their stage', async () => {
    const shell = await openOrderPage(harness, { path: '#/workflow' })
    const cards = await stageCards(shell.page)
    assert.deepEqual(cards.map((card) => card.position), ['1', '2', '3', '4', '5', '6', '7'])
    assert.deepEqual(cards[0], {
      position: '1',
      name: 'New',
      owner: 'Done by you (Owner) · locked intake stage — rename ok, can\'t remove',
      lock: 'Locked · intake',
      buttons: [],
    })
    assert.deepEqual(cards.slice(4).map((card) => card.lock), ['Locked · billing', 'Locked · billing', 'Locked · billing'])
    assert.equal(cards[4].owner, 'Done by Delivery · locked billing stage — rename ok, can\'t remove')
    assert.deepEqual(cards[2], {
      position: '3',
      name: 'Making',
      owner: 'Done by Kitchen · tap to change',
      lock: null,
      buttons: ['Move up', 'Move down', 'Remove Making'],
    })
    assert.equal(await nameField(shell.page, 1).getAttribute('aria-label'), 'Locked stage name')
    assert.equal(await nameField(shell.page, 2).getAttribute('aria-label'), 'Stage name')
    await shell.context.close()
  })

  for (const viewport of [WIDE, NARROW]) {
    test(`"Add stage" puts a stage done by the owner just before delivered, at ${viewport.width} px`, async () => {
      const shell = await openOrderPage(harness, { viewport, path: '#/workflow' })
      await shell.page.getByRole('button', { name: 'Add stage' }).click()
      await shell.settle()
      const cards = await stageCards(shell.page)
      assert.deepEqual(cards.map((card) => card.name), ['New', 'Confirmed', 'Making', 'Ready', 'New stage', 'Delivered', 'Billed', 'Paid'])
      assert.equal(cards[4].owner, 'Done by you (Owner) · tap to change')
      assert.equal(await overflowsSideways(shell.page), false)

      // Removed from the keyboard, the card takes its button away; the focus goes on to "Add stage".
      await shell.page.getByRole('button', { name: 'Remove New stage' }).focus()
      await shell.page.keyboard.press('Enter')
      await shell.settle()
      assert.equal((await stageCards(shell.page)).length, 7)
      assert.equal(await shell.page.getByRole('button', { name: 'Add stage' }).evaluate((button) => button === document.activeElement), true)
      await shell.context.close()
    })
  }

  test('the chip walks a stage through both teams and back, writing three log entries', async () => {
    const dataset = kulfi()
    dataset.teams = [
      { id: 'kitchen', name: 'Kitchen', stageIds: ['confirmed'] },
      { id: 'delivery', name: 'Delivery', stageIds: ['delivered'] },
    ]
    const shell = await openOrderPage(harness, { path: '#/workflow', dataset })
    const chip = shell.page.locator('.page.workflow .card.stage').nth(2).locator('.chip')
    const owners = []
    for (let press = 0; press < 3; press++) {
      await chip.click()
      await shell.settle()
      owners.push(await chip.textContent())
    }
    assert.deepEqual(owners, ['Done by Kitchen · tap to change', 'Done by Delivery · tap to change', 'Done by you (Owner) · tap to change'])
    const log = (await shell.view('books')).log.slice(0, 3).map((row) => row.text)
    assert.deepEqual(log, [
      'Workflow: “Making” now done by the owner',
      'Workflow: “Making” now done by Delivery',
      'Workflow: “Making” now done by Kitchen',
    ])
    await shell.context.close()
  })

  test('a name can lose every character but its last; spaces stay while typing and go on leaving', async () => {
    const shell = await openOrderPage(harness, { path: '#/workflow' })
    const field = nameField(shell.page, 3)
    await field.click()
    await shell.page.keyboard.press('End')
    for (let i = 0; i < 8; i++) await shell.page.keyboard.press('Backspace')
    await shell.settle()
    assert.equal(await field.inputValue(), 'M')
    // Typing over the last character works.
    await shell.page.keyboard.press('Shift+Home')
    await shell.page.keyboard.type('Freezer')
    // The caret stays where the typing is: two letters typed in the middle land there.
    await shell.page.keyboard.press('Home')
    for (let i = 0; i < 3; i++) await shell.page.keyboard.press('ArrowRight')
    await shell.page.keyboard.type('XY')
    await shell.page.keyboard.press('Home')
    await shell.page.keyboard.type('  ')
    await shell.page.keyboard.press('End')
    await shell.page.keyboard.type('  ')
    await shell.settle()
    assert.equal(await field.inputValue(), '  FreXYezer  ')
    assert.equal((await shell.view('workflow')).cards[2].name, '  FreXYezer  ')
    await shell.page.keyboard.press('Tab')
    await shell.settle()
    assert.equal(await field.inputValue(), 'FreXYezer')
    assert.equal((await shell.view('workflow')).cards[2].name, 'FreXYezer')
    await shell.context.close()
  })

  test('a stage holding live orders is not removed; "Move up" passes the intake stage and keeps the focus', async () => {
    const shell = await openOrderPage(harness, { path: '#/workflow' })
    const remove = shell.page.getByRole('button', { name: 'Remove Making' })
    await remove.focus()
    await shell.page.keyboard.press('Enter')
    await shell.settle()
    assert.equal(await remove.evaluate((button) => button === document.activeElement), true, 'a refused removal leaves the focus where it was')
    assert.deepEqual(await takeToasts(shell), ["Can't delete — orders are in this stage. Move them first. ✕"])
    assert.equal((await stageCards(shell.page))[2].name, 'Making')
    // The next redraw, a keystroke in a name, leaves the focus in that name.
    await nameField(shell.page, 3).focus()
    await shell.page.keyboard.type('s')
    await shell.settle()
    assert.equal(await nameField(shell.page, 3).evaluate((input) => input === document.activeElement), true)

    const confirmed = shell.page.getByRole('group', { name: 'Confirmed', exact: true })
    const moveUp = confirmed.getByRole('button', { name: 'Move up', exact: true })
    await moveUp.focus()
    await shell.page.keyboard.press('Enter')
    await shell.settle()
    const cards = await stageCards(shell.page)
    assert.deepEqual(cards.slice(0, 2).map((card) => [card.position, card.name]), [['1', 'Confirmed'], ['2', 'New']])
    assert.equal(await moveUp.evaluate((button) => button === document.activeElement), true)
    // Down again, from the keyboard alone.
    await shell.page.keyboard.press('Tab')
    await shell.page.keyboard.press('Enter')
    await shell.settle()
    assert.deepEqual((await stageCards(shell.page)).slice(0, 2).map((card) => card.name), ['New', 'Confirmed'])
    assert.equal(
      await confirmed.getByRole('button', { name: 'Move down', exact: true }).evaluate((button) => button === document.activeElement),
      true,
    )
    await shell.context.close()
  })

  for (const viewport of [WIDE, NARROW]) {
    test(`hostile stage names are shown as text with the layout intact, at ${viewport.width} px`, async () => {
      const shell = await openOrderPage(harness, { viewport, path: '#/workflow' })
      const ids = ['confirmed', 'making', 'ready', 'delivered']
      for (const [i, name] of HOSTILE_NAMES.entries()) await shell.dispatch({ type: 'STAGE_RENAME', id: ids[i], name })
      await shell.settle()
      const cards = await stageCards(shell.page)
      assert.deepEqual(cards.slice(1, 5).map((card) => card.name), HOSTILE_NAMES)
      assert.equal(cards[1].buttons[2], `Remove ${HOSTILE_NAMES[0]}`)
      assert.equal(await shell.page.evaluate(() => window.hacked ?? null), null)
      assert.equal(await shell.page.locator('.page.workflow img').count(), 0)
      assert.equal(await overflowsSideways(shell.page), false)
      await shell.context.close()
    })
  }
})
