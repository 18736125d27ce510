import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { HOSTILE_NAMES, clientRows, overflowsSideways } from './adminPage.mjs'
import { kulfi, openOrderPage } from './orderPage.mjs'

describe('the clients screen', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  for (const viewport of [WIDE, NARROW]) {
    test(`each client with terms · phone and a chip per live order, at ${viewport.width} px`, async () => {
      const dataset = kulfi()
      dataset.clients[1].terms = ''
      dataset.clients[1].phone = ''
      const shell = await openOrderPage(harness, { viewport, path: '#/clients', dataset })
      assert.equal(await shell.page.locator('.shead .sub').textContent(), 'Clients aren\'t on Ondaro — this is your book of record.')
      await shell.dispatch({ type: 'CANCEL_ORDER', orderId: 'o3', reason: 'Closed' })
      await shell.dispatch({ type: 'CREATE_ORDER', id: 'o1773300000000', clientName: 'Sharma Sweets', title: 'Cones', valuePaise: 1000, due: Date.now() })
      await shell.settle()
      assert.deepEqual(await clientRows(shell.page), [
        { name: 'Hotel Sahyadri Grand', meta: 'Net-30 · +91 98220 41735', chips: ['MKH·01 · Making', 'MKH·04 · Billed', 'MKH·08 · Delivered'], empty: null },
        { name: 'Joshi Caterers', meta: null, chips: ['MKH·02 · Confirmed', 'MKH·06 · New'], empty: null },
        { name: 'PMC Staff Canteen', meta: 'Net-15 · +91 90110 56482', chips: [], empty: 'No live orders' },
        { name: 'Kulkarni Wedding', meta: 'Full advance · +91 98509 77120', chips: ['MKH·05 · Paid'], empty: null },
        { name: 'Sharma Sweets', meta: '—', chips: ['MKH·1773300000000 · New'], empty: null },
      ])
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    })
  }

  // On a wide window the list is a card with `--r-card` corners, 20 px in from the
  // content's sides and above what follows; on a narrow one it runs edge to edge, square.
  for (const { viewport, inset, corners } of [
    { viewport: WIDE, inset: 20, corners: '12px' },
    { viewport: NARROW, inset: 0, corners: '0px' },
  ]) {
    test(`the list stands ${inset} px in from the content's sides, at ${viewport.width} px`, async () => {
      const shell = await openOrderPage(harness, { viewport, path: '#/clients' })
      const drawn = await shell.page.evaluate(() => {
        const content = document.querySelector('main.content')
        const inner = content.getBoundingClientRect().left + content.clientLeft
        const list = document.querySelector('.list.clients')
        const box = list.getBoundingClientRect()
        const style = getComputedStyle(list)
        return {
          left: Math.round(box.left - inner),
          right: Math.round(inner + content.clientWidth - box.right),
          below: style.marginBottom,
          corners: [style.borderTopLeftRadius, style.borderTopRightRadius, style.borderBottomRightRadius, style.borderBottomLeftRadius],
        }
      })
      assert.deepEqual(drawn, { left: inset, right: inset, below: `${inset}px`, corners: Array(4).fill(corners) })
      await shell.context.close()
    })
  }

  test('a chip opens its order\'s thread', async () => {
    const shell = await openOrderPage(harness, { path: '#/clients' })
    await shell.page.getByRole('button', { name: 'MKH·04 · Billed' }).click()
    await shell.settle()
    assert.equal(await shell.page.evaluate(() => location.hash), '#/order/o4')
    await shell.page.locator('.thread').waitFor()
    await shell.context.close()
  })

  for (const viewport of [WIDE, NARROW]) {
    test(`hostile client names are shown as text with the layout intact, at ${viewport.width} px`, async () => {
      const dataset = kulfi()
      HOSTILE_NAMES.forEach((name, i) => {
        dataset.clients[i].name = name
        dataset.clients[i].terms = name
      })
      const shell = await openOrderPage(harness, { viewport, path: '#/clients', dataset })
      const rows = await clientRows(shell.page)
      assert.deepEqual(rows.map((row) => row.name), HOSTILE_NAMES)
      assert.equal(rows[0].meta, `${HOSTILE_NAMES[0]} · +91 98220 41735`)
      assert.equal(await shell.page.evaluate(() => window.hacked ?? null), null)
      assert.equal(await shell.page.locator('.list.clients img').count(), 0)
      assert.equal(await overflowsSideways(shell.page), false)
      await shell.context.close()
    })
  }
})
