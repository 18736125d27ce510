import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { boardColumns, openHome, pickMode } from './homePage.mjs'
import { NARROW, WIDE } from './shellPage.mjs'

const titles = (columns) => columns.map((column) => column.title)

describe('the order board', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  for (const [viewport, width] of [
    [WIDE, 240],
    [NARROW, 172],
  ]) {
    test(`columns from the workflow, cards and their counts at ${viewport.width} px`, async () => {
      const shell = await openHome(harness, { viewport })
      await pickMode(shell, 'Order board')
      const columns = await boardColumns(shell.page)
      assert.deepEqual(columns, [
        { title: 'Incoming', count: '2', codes: ['MKH·02', 'MKH·06'], empty: null },
        { title: 'Making', count: '1', codes: ['MKH·01'], empty: null },
        { title: 'Ready', count: '1', codes: ['MKH·03'], empty: null },
        { title: 'Delivered', count: '1', codes: ['MKH·08'], empty: null },
        { title: 'Billing', count: '2', codes: ['MKH·04', 'MKH·05'], empty: null },
      ])
      assert.equal(await shell.page.locator('.bcol').first().evaluate((column) => column.offsetWidth), width)
      const card = shell.page.locator('.bcard', { hasText: 'MKH·01' })
      assert.equal(await card.locator('.bclient').textContent(), 'Hotel Sahyadri Grand')
      assert.match(await card.locator('.small').textContent(), /^due (Today|Tomorrow|\d+ \w+)$/)
      assert.equal(await card.getByRole('img', { name: 'unread' }).count(), 1)

      // A stage added before delivered gets a column of its own at once, empty.
      await shell.dispatch({ type: 'STAGE_ADD', name: 'Tasting', afterId: 'ready' })
      await shell.settle()
      const added = (await boardColumns(shell.page))[3]
      assert.deepEqual(added, { title: 'Tasting', count: '0', codes: [], empty: 'Nothing here' })
      await shell.context.close()
    })
  }

  test('stages moved after delivered fall under Billing, down to delivered at position 1', async () => {
    const shell = await openHome(harness)
    await pickMode(shell, 'Order board')
    await shell.dispatch({ type: 'STAGE_MOVE', id: 'ready', dir: 1 })
    await shell.settle()
    let columns = await boardColumns(shell.page)
    assert.deepEqual(titles(columns), ['Incoming', 'Making', 'Delivered', 'Billing'])
    assert.deepEqual(columns[3].codes, ['MKH·03', 'MKH·04', 'MKH·05'])
    await shell.dispatch({ type: 'STAGE_MOVE', id: 'making', dir: 1 })
    await shell.dispatch({ type: 'STAGE_MOVE', id: 'confirmed', dir: 1 })
    await shell.settle()
    columns = await boardColumns(shell.page)
    assert.deepEqual(titles(columns), ['Incoming', 'Billing'])
    assert.deepEqual(columns[0].codes, ['MKH·06', 'MKH·08'])
    // The inbox's chips follow the same workflow: no stage stands before delivered past the first two.
    await pickMode(shell, 'Orders')
    assert.deepEqual(await shell.page.locator('.chips .chip').allTextContents(), ['All', 'Needs reply', 'Billing'])
    await shell.context.close()
  })

  test('a cancelled order is never on the board; a card opens from the keyboard', async () => {
    const shell = await openHome(harness)
    await pickMode(shell, 'Order board')
    const codes = (await boardColumns(shell.page)).flatMap((column) => column.codes)
    assert.equal(codes.includes('MKH·07'), false)
    await shell.page.locator('.bcard', { hasText: 'MKH·06' }).focus()
    await shell.page.keyboard.press('Enter')
    await shell.settle()
    assert.equal(await shell.page.evaluate(() => location.hash), '#/order/o6')
    await shell.context.close()
  })
})
