import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { boardColumns, chipTexts, openHome, pickMode } from './homePage.mjs'
import { goTo } from './orderPage.mjs'

const nameField = (page, position) => page.locator('.page.workflow .card.stage').nth(position - 1).locator('input')

describe('the workflow editor and the home', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  test('a stage renamed, moved and added in the editor shows at once in the inbox chips and the board columns', async () => {
    const shell = await openHome(harness)
    await goTo(shell, '/workflow')
    await nameField(shell.page, 4).fill('Chilled')
    await shell.page.getByRole('group', { name: 'Making', exact: true }).getByRole('button', { name: 'Move down' }).click()
    await shell.page.getByRole('button', { name: 'Add stage' }).click()
    await shell.settle()
    await goTo(shell, '/')
    await shell.page.locator('.home').waitFor()
    const chips = await chipTexts(shell.page)
    assert.deepEqual(chips.slice(0, 3), ['All', 'Needs reply', 'Chilled'])
    assert.equal(chips.at(-1), 'Billing')
    await pickMode(shell, 'Order board')
    const titles = (await boardColumns(shell.page)).map((column) => column.title)
    assert.deepEqual([titles[0], titles[1], titles[2]], ['Incoming', 'Chilled', 'Making'])
    assert.deepEqual(titles.slice(-2), ['Delivered', 'Billing'])
    assert.equal(titles.length, 6, `a column for the added stage: ${titles}`)
    await shell.context.close()
  })
})
