import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { inboxRows, openHome, pickMode } from './homePage.mjs'
import { openSheet } from './orderPage.mjs'
import { NARROW, WIDE } from './shellPage.mjs'

async function openNewOrder(shell) {
  await shell.page.getByRole('button', { name: 'New order', exact: true }).click()
  await shell.settle()
  return openSheet(shell.page)
}

describe('the new-order sheet', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  test('takes the focus, names the first stage, and creates only with a client, an order and a date', async () => {
    const shell = await openHome(harness)
    await pickMode(shell, 'Calendar')
    const sheet = await openNewOrder(shell)
    assert.equal(await shell.page.getByRole('dialog', { name: 'New order' }).count(), 1)
    assert.equal(await shell.page.evaluate(() => document.activeElement.getAttribute('placeholder')), 'Client name')
    assert.equal(await sheet.locator('p.meta').textContent(), 'Lands in "New" — the first stage of your workflow.')
    const create = sheet.getByRole('button', { name: 'Create order & notify teams' })
    const client = sheet.getByPlaceholder('Client name')
    const order = sheet.getByPlaceholder('What are they ordering?')
    const due = sheet.getByLabel('Due')
    const steps = [
      [() => client.fill('   '), true],
      [() => order.fill('Kulfi'), true],
      [() => due.fill('2026-03-14'), true],
      [() => client.fill('Hotel'), false],
      [() => order.fill(' \t '), true],
      [() => order.fill('Kulfi'), false],
      [() => due.fill(''), true],
    ]
    for (const [index, [step, disabled]] of steps.entries()) {
      await step()
      await shell.settle()
      assert.equal(await create.isDisabled(), disabled, `step ${index}`)
    }
    await shell.page.keyboard.press('Escape')
    await shell.settle()
    assert.equal(await shell.page.locator('.sheet').count(), 0)
    assert.equal(await shell.page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'New order')
    await shell.context.close()
  })

  for (const viewport of [WIDE, NARROW]) {
    test(`a new order opens in its thread and tops "All", filed under a client typed in another case, at ${viewport.width} px`, async () => {
      const shell = await openHome(harness, { viewport })
      const sheet = await openNewOrder(shell)
      const suggestions = await sheet.locator('datalist option').evaluateAll((options) => options.map((o) => o.value))
      assert.deepEqual(suggestions, ['Hotel Sahyadri Grand', 'Joshi Caterers', 'PMC Staff Canteen', 'Kulkarni Wedding'])
      await sheet.getByPlaceholder('Client name').fill('JOSHI caterers')
      await sheet.getByPlaceholder('What are they ordering?').fill('Paan kulfi × 150')
      await sheet.getByPlaceholder('Value ₹').fill('18000')
      await sheet.getByLabel('Due').fill('2026-03-14')
      await sheet.getByRole('button', { name: 'Create order & notify teams' }).click()
      await shell.settle()

      const hash = await shell.page.evaluate(() => location.hash)
      assert.match(hash, /^#\/order\/o\d{13}$/)
      const id = hash.slice('#/order/'.length)
      assert.equal(await shell.page.locator('.sheet').count(), 0)
      assert.equal(await shell.page.locator('.thread').count(), 1)
      const created = await shell.view('orderThread', { orderId: id })
      assert.equal(created.found, true)
      if (viewport === NARROW) {
        await shell.page.goBack()
        await shell.page.locator('.home').waitFor()
      }
      const [top] = await inboxRows(shell.page)
      assert.equal(top.code, `MKH·${id.slice(1)}`)
      assert.equal(top.name, 'Joshi Caterers')
      assert.equal(top.title, 'Paan kulfi × 150')
      assert.equal(top.stamp, 'New')
      assert.equal((await shell.view('newOrderSheet', {})).suggestions.length, 4, 'no client was added')
      await shell.context.close()
    })
  }
})
