import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { boardColumns, currentMode, inboxRows, openHome, pickChip, pickMode, storedMode } from './homePage.mjs'
import { NARROW } from './shellPage.mjs'

const remember = (mode) => (page) => page.addInitScript((m) => localStorage.setItem('ondaro.view', m), mode)

describe('the home’s modes', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  test('the switcher is a tab list worked by the arrow keys, and the choice is remembered', async () => {
    const shell = await openHome(harness)
    const tabs = shell.page.getByRole('tablist').getByRole('tab')
    assert.deepEqual(await tabs.evaluateAll((all) => all.map((tab) => tab.getAttribute('aria-label'))), ['Orders', 'Order board', 'Today', 'Calendar'])
    assert.equal(await currentMode(shell.page), 'Orders')
    assert.equal(await shell.page.locator('.shead h1').textContent(), 'Orders')
    assert.equal(await storedMode(shell.page), null)

    await shell.page.getByRole('tab', { name: 'Orders' }).focus()
    const steps = [
      ['ArrowRight', 'Order board', 'board', '.board'],
      ['ArrowRight', 'Today', 'today', '.digest'],
      ['End', 'Calendar', 'calendar', '.calendar'],
      ['ArrowRight', 'Orders', 'inbox', '.list'],
      ['ArrowLeft', 'Calendar', 'calendar', '.calendar'],
    ]
    for (const [key, title, stored, body] of steps) {
      await shell.page.keyboard.press(key)
      await shell.settle()
      assert.equal(await currentMode(shell.page), title, key)
      assert.equal(await shell.page.evaluate(() => document.activeElement.getAttribute('aria-label')), title)
      assert.equal(await shell.page.locator('.shead h1').textContent(), title)
      assert.equal(await storedMode(shell.page), stored)
      assert.equal(await shell.page.getByRole('tabpanel', { name: title }).locator(body).count(), 1, body)
    }
    await shell.page.reload()
    await shell.page.locator('.home').waitFor()
    assert.equal(await currentMode(shell.page), 'Calendar')
    await shell.context.close()
  })

  test('a stored text that is no mode starts the inbox', async () => {
    const shell = await openHome(harness, { beforeLoad: remember('banana') })
    assert.equal(await currentMode(shell.page), 'Orders')
    await shell.context.close()
  })

  test('with an order open on a wide window, picking the board closes it; opening from the board shows the inbox', async () => {
    const shell = await openHome(harness, { path: '#/order/o1' })
    assert.equal(await shell.page.locator('.split-detail .thread').count(), 1)
    await pickMode(shell, 'Order board')
    assert.equal(await shell.page.evaluate(() => location.hash), '#/')
    assert.equal(await storedMode(shell.page), 'board')
    assert.equal(await shell.page.locator('.thread').count(), 0)

    await shell.page.locator('.bcard', { hasText: 'MKH·03' }).click()
    await shell.settle()
    assert.equal(await shell.page.evaluate(() => location.hash), '#/order/o3')
    assert.equal(await currentMode(shell.page), 'Orders')
    assert.equal(await shell.page.locator('.split-detail .thread').count(), 1)
    assert.equal(await shell.page.locator('.orow.sel .keytag').textContent(), 'MKH·03')
    assert.equal(await storedMode(shell.page), 'board', 'the stored choice stays')

    // Closing the order leaves the inbox; the next start comes back to the board.
    await shell.page.evaluate(() => {
      location.hash = '#/'
    })
    await shell.page.locator('.empty-detail').waitFor()
    assert.equal(await currentMode(shell.page), 'Orders')
    await shell.page.reload()
    await shell.page.locator('.home').waitFor()
    assert.equal(await currentMode(shell.page), 'Order board')
    await shell.context.close()
  })

  test('a narrow window opens an order from the board alone, and the home comes back in the stored mode', async () => {
    const shell = await openHome(harness, { viewport: NARROW, beforeLoad: remember('board') })
    assert.equal(await currentMode(shell.page), 'Order board')
    await shell.page.locator('.bcard', { hasText: 'MKH·01' }).click()
    await shell.settle()
    assert.equal(await shell.page.locator('.home').count(), 0)
    assert.equal(await shell.page.locator('.thread').count(), 1)
    await shell.page.goBack()
    await shell.page.locator('.home').waitFor()
    assert.equal(await currentMode(shell.page), 'Order board')
    await shell.context.close()
  })

  test('without a local storage the home starts in the inbox and still changes mode', async () => {
    const shell = await openHome(harness, {
      beforeLoad: (page) =>
        page.addInitScript(() => {
          const refuse = () => {
            throw new DOMException('denied', 'SecurityError')
          }
          Object.defineProperty(window, 'localStorage', { get: refuse })
        }),
    })
    assert.equal(await currentMode(shell.page), 'Orders')
    await pickMode(shell, 'Today')
    assert.equal(await currentMode(shell.page), 'Today')
    await pickMode(shell, 'Calendar')
    assert.equal(await currentMode(shell.page), 'Calendar')
    assert.deepEqual(shell.errors, [])
    await shell.context.close()
  })

  test('switching modes starts the inbox afresh with "All"', async () => {
    const shell = await openHome(harness)
    await shell.page.locator('.chips .chip', { hasText: 'Billing' }).click()
    await pickMode(shell, 'Today')
    await pickMode(shell, 'Orders')
    assert.equal(await shell.page.locator('.chip.on').textContent(), 'All')
    await shell.context.close()
  })

  test('the inbox wanted back within the same frame still starts afresh', async () => {
    const shell = await openHome(harness)
    await pickChip(shell, 'Billing')
    // Both switches in one task of the page: no frame comes between them.
    const todayShown = await shell.page.evaluate(async () => {
      const tab = (title) => document.querySelector(`.vtog [aria-label="${title}"]`)
      tab('Today').click()
      await Promise.resolve()
      const shown = document.querySelector('.digest')?.closest('[hidden]') === null
      tab('Orders').click()
      return shown
    })
    assert.equal(todayShown, true)
    await shell.settle()
    assert.equal(await shell.page.locator('.chip.on').textContent(), 'All')
    assert.deepEqual(shell.errors, [])
    await shell.context.close()
  })

  test('a mode switched to shows what happened while another was on screen', async () => {
    const shell = await openHome(harness)
    // Time enough for the modes not shown to be built out of sight.
    await shell.page.clock.runFor(2_000)
    await pickMode(shell, 'Today')
    await shell.dispatch({ type: 'SEND_MESSAGE', orderId: 'o7', kind: 'text', text: 'Still on for Friday?' })
    await shell.dispatch({ type: 'MOVE_STAGE', orderId: 'o6', toStageId: 'ready' })
    await shell.settle()
    await pickMode(shell, 'Order board')
    const ready = (await boardColumns(shell.page)).find((column) => column.title === 'Ready')
    assert.deepEqual(ready.codes, ['MKH·03', 'MKH·06'])
    await pickMode(shell, 'Orders')
    const row = (await inboxRows(shell.page)).find((drawn) => drawn.code === 'MKH·07')
    assert.match(row.preview, /Still on for Friday\?/)
    await shell.context.close()
  })
})
