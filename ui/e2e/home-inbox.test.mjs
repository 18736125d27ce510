import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { chipTexts, inboxCodes, inboxRows, openHome, pickChip, withoutIsolates } from './homePage.mjs'
import { kulfi, longTalk, openedAtNewest, paneConversation, readBackWithDraft } from './orderPage.mjs'
import { NARROW, WIDE } from './shellPage.mjs'

describe('the orders inbox', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  test('the chips follow each sample’s workflow', async () => {
    const wide = await openHome(harness)
    assert.deepEqual(await chipTexts(wide.page), ['All', 'Needs reply', 'Making', 'Ready', 'Billing'])
    assert.equal(await wide.page.locator('.chip.on').textContent(), 'All')
    await wide.context.close()
    const narrow = await openHome(harness, { viewport: NARROW, path: '?demo=tiffin' })
    assert.deepEqual(await chipTexts(narrow.page), ['All', 'Needs reply', 'Cooking', 'Packed', 'Out for delivery', 'Billing'])
    await narrow.context.close()
  })

  for (const viewport of [WIDE, NARROW]) {
    test(`order by activity, cancelled last, and the chips’ filters at ${viewport.width} px`, async () => {
      const data = kulfi()
      // o2 loses its thread and was created half an hour ago: its creation is the newest activity.
      const o2 = data.orders.find((order) => order.id === 'o2')
      o2.messages = []
      o2.createdAt = '-30m'
      const shell = await openHome(harness, { viewport, dataset: data })
      assert.deepEqual(await inboxCodes(shell.page), ['MKH·02', 'MKH·06', 'MKH·04', 'MKH·01', 'MKH·03', 'MKH·08', 'MKH·05', 'MKH·07'])
      const rows = await inboxRows(shell.page)
      assert.deepEqual(rows[0], {
        name: 'Joshi Caterers',
        code: 'MKH·02',
        when: null,
        title: o2.title,
        preview: '',
        stamp: 'Confirmed',
        count: null,
        sel: false,
      })
      assert.equal(rows.at(-1).stamp, 'Cancelled')
      assert.equal(rows.at(-1).count, null)
      assert.equal(rows[1].preview.startsWith('You: Joshi-ji asks'), true)
      const o1 = rows.find((row) => row.code === 'MKH·01')
      assert.equal(withoutIsolates(o1.preview).startsWith('Lata: Dry ice is nearly out.'), true)
      assert.match(o1.count, /^[1-9]\d*$/)
      assert.equal(await shell.page.locator('.orow .count').first().getAttribute('aria-label'), `${o1.count} unread`)

      await pickChip(shell, 'Billing')
      assert.deepEqual(await inboxCodes(shell.page), ['MKH·04', 'MKH·08', 'MKH·05'])
      await pickChip(shell, 'Ready')
      assert.deepEqual(await inboxCodes(shell.page), ['MKH·03'])

      // A cancelled order stays under its stage's chip, last, without a count.
      await shell.dispatch({ type: 'CANCEL_ORDER', orderId: 'o3', reason: 'Canteen closed' })
      await shell.settle()
      assert.deepEqual(await inboxRows(shell.page).then((r) => r.map(({ code, stamp, count }) => ({ code, stamp, count }))), [
        { code: 'MKH·03', stamp: 'Cancelled', count: null },
      ])
      await pickChip(shell, 'Needs reply')
      assert.equal((await inboxCodes(shell.page)).includes('MKH·03'), false)
      await pickChip(shell, 'All')
      assert.deepEqual((await inboxCodes(shell.page)).slice(-2), ['MKH·03', 'MKH·07'])
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    })
  }

  test('"Nothing here." when no order passes the chip', async () => {
    const data = kulfi()
    data.orders = data.orders.filter((order) => order.stageId !== 'ready')
    const shell = await openHome(harness, { dataset: data })
    await pickChip(shell, 'Ready')
    assert.equal(await shell.page.getByRole('tabpanel').locator('.empty').textContent(), 'Nothing here.')
    assert.equal(await shell.page.locator('.orow').count(), 0)
    await shell.context.close()
  })

  test('rows open on Enter and the arrow keys move between them', async () => {
    const shell = await openHome(harness)
    const rows = shell.page.locator('.orow')
    await rows.first().focus()
    await shell.page.keyboard.press('ArrowDown')
    await shell.page.keyboard.press('ArrowDown')
    await shell.page.keyboard.press('ArrowUp')
    assert.equal(await shell.page.evaluate(() => document.activeElement.querySelector('.keytag')?.textContent), 'MKH·04')
    await shell.page.keyboard.press('Enter')
    await shell.settle()
    assert.equal(await shell.page.evaluate(() => location.hash), '#/order/o4')
    // The thread opens beside the list, the row marked and still focused.
    assert.equal(await shell.page.locator('.split-detail .thread').count(), 1)
    assert.equal(await shell.page.locator('.orow.sel .keytag').textContent(), 'MKH·04')
    assert.equal(await shell.page.evaluate(() => document.activeElement.classList.contains('sel')), true)
    await shell.context.close()
  })

  test('a narrow window opens the thread alone and comes back to the inbox', async () => {
    const shell = await openHome(harness, { viewport: NARROW })
    await shell.page.locator('.orow').nth(2).click()
    await shell.settle()
    assert.equal(await shell.page.locator('.home').count(), 0)
    assert.equal(await shell.page.locator('.thread').count(), 1)
    await shell.page.goBack()
    await shell.page.locator('.home').waitFor()
    assert.equal(await shell.page.locator('.chip.on').textContent(), 'All')
    await shell.context.close()
  })

  test('on a wide window the inbox keeps its chip and scroll across opening and closing orders', async () => {
    const shell = await openHome(harness)
    await pickChip(shell, 'Billing')
    await shell.page.locator('.orow').first().click()
    await shell.settle()
    assert.equal(await shell.page.locator('.chip.on').textContent(), 'Billing')
    await shell.page.evaluate(() => {
      location.hash = '#/'
    })
    await shell.page.locator('.empty-detail').waitFor()
    assert.equal(await shell.page.locator('.empty-detail').textContent(), 'Pick an order to open its thread')
    assert.equal(await shell.page.locator('.chip.on').textContent(), 'Billing')
    await shell.context.close()
  })

  test('another order opened beside the inbox starts afresh at its newest message', async () => {
    // o4's newest message is the newest of all.
    const data = kulfi()
    data.orders.find((order) => order.id === 'o2').messages = longTalk('o2', 100)
    data.orders.find((order) => order.id === 'o4').messages = longTalk('o4', 1)
    const shell = await openHome(harness, { dataset: data, path: '#/order/o2' })
    const { title: o2Title, ...o2 } = await paneConversation(shell.page)
    assert.deepEqual(o2, openedAtNewest('o2'))
    const readBack = await readBackWithDraft(shell, 'Half a thought')
    assert.deepEqual([readBack.first, readBack.count, readBack.newestInView], ['o2 message 1', 80, false])

    await shell.page.locator('.orow').filter({ hasText: 'o4 message 80' }).click()
    await shell.settle()
    const { title: o4Title, ...o4 } = await paneConversation(shell.page)
    assert.notEqual(o4Title, o2Title)
    assert.deepEqual(o4, openedAtNewest('o4'))

    // A sheet open on o4 goes with it when Back returns to o2.
    await shell.page.locator('.split-detail .thread').getByRole('button', { name: 'More', exact: true }).click()
    await shell.settle()
    assert.equal((await paneConversation(shell.page)).sheets, 1)
    await shell.page.goBack()
    await shell.page.waitForFunction(() => location.hash === '#/order/o2')
    await shell.settle()
    assert.deepEqual(await paneConversation(shell.page), { title: o2Title, ...openedAtNewest('o2') })
    assert.deepEqual(shell.errors, [])
    await shell.context.close()
  })

  // A business of 2,000 orders, each with one message a minute older than the last.
  function longBusiness() {
    const data = kulfi()
    const template = data.orders.find((order) => order.id === 'o6')
    data.orders = Array.from({ length: 2000 }, (_, index) => ({
      ...template,
      id: `o${index + 1}`,
      title: `Order number ${index + 1}`,
      messages: [{ kind: 'text', author: 'Lata', at: `-${index + 1}m`, text: `Message ${index + 1}` }],
    }))
    return data
  }

  test('a long inbox draws only the rows in view, scrolls through all of them and keeps the focus', async () => {
    const shell = await openHome(harness, { dataset: longBusiness() })
    const list = shell.page.locator('.split-list')
    const rowHeight = await shell.page.locator('.orow').first().evaluate((row) => row.offsetHeight)
    const listHeight = await shell.page.locator('.split-list .list').evaluate((element) => element.offsetHeight)
    assert.ok(Math.abs(listHeight - 2000 * rowHeight) <= rowHeight, `the list takes the height of 2,000 rows: ${listHeight}`)
    assert.ok((await shell.page.locator('.orow').count()) < 60)

    // Halfway down, the rows in view are the ones that stand there. The scroll is told at
    // once: the browser tells it only with its next frame, which a held clock need not wait for.
    await list.evaluate((element, top) => {
      element.scrollTop = top
      element.dispatchEvent(new Event('scroll'))
    }, 1000 * rowHeight)
    await shell.settle()
    const inView = await shell.page.evaluate(() => {
      const pane = document.querySelector('.split-list').getBoundingClientRect()
      const row = [...document.querySelectorAll('.orow')].find((r) => r.getBoundingClientRect().top >= pane.top)
      return row.querySelector('.orow-text > .meta').textContent
    })
    assert.equal(inView, 'Order number 1001')

    // Focus and scroll survive a redraw from a change elsewhere; the arrow keys walk on.
    const focused = shell.page.locator('.orow').nth(12)
    await focused.focus()
    const index = Number(await focused.getAttribute('data-index'))
    const scrollTop = await list.evaluate((element) => element.scrollTop)
    await shell.dispatch({ type: 'SEND_MESSAGE', orderId: 'o1', kind: 'text', text: 'A word from the top order' })
    await shell.settle()
    for (let step = 0; step < 30; step++) await shell.page.keyboard.press('ArrowDown')
    await shell.settle()
    assert.equal(await shell.page.evaluate(() => Number(document.activeElement.dataset.index)), index + 30)
    assert.ok((await list.evaluate((element) => element.scrollTop)) > scrollTop)

    // Two presses from the last row drawn, the second before the page has drawn what the
    // first asked for: both count.
    const last = await shell.page.evaluate(() => {
      const rows = document.querySelectorAll('.orow')
      const row = rows[rows.length - 1]
      row.focus()
      for (let press = 0; press < 2; press++) {
        document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowDown', bubbles: true, cancelable: true }))
      }
      // As above, the scroll the presses made is told at once rather than with the next frame.
      document.querySelector('.split-list').dispatchEvent(new Event('scroll'))
      return Number(row.dataset.index)
    })
    await shell.settle()
    assert.equal(await shell.page.evaluate(() => Number(document.activeElement.dataset.index)), last + 2)
    assert.deepEqual(shell.errors, [])
    await shell.context.close()
  })

  const HOSTILE = [
    { name: 'markup', text: '<img src=x onerror=alert(1)><b>Bold</b>' },
    { name: 'right-to-left override', text: '\u202Eredro lasrever' },
    { name: '2,000 characters without a space', text: 'W'.repeat(2000) },
    { name: 'emoji', text: '🍨🍨🍨 Kulfi 👩‍🍳' },
  ]
  for (const viewport of [WIDE, NARROW]) {
    test(`hostile client names and order texts are text on one line at ${viewport.width} px`, async () => {
      const shell = await openHome(harness, { viewport })
      for (const [index, { text }] of HOSTILE.entries()) {
        await shell.dispatch({ type: 'CREATE_ORDER', id: `o9${index}`, clientName: text, title: text, valuePaise: 0, due: Date.now() })
      }
      await shell.settle()
      const rows = await inboxRows(shell.page)
      for (const [index, { name, text }] of HOSTILE.entries()) {
        const row = rows[HOSTILE.length - 1 - index]
        assert.equal(withoutIsolates(row.name), text.trim(), name)
        assert.equal(withoutIsolates(row.title), text, name)
      }
      assert.equal(await shell.page.locator('.orow img, .orow b').count(), 0)
      assert.deepEqual(shell.dialogs, [])
      // Every row keeps the height of a plain one, and nothing is wider than the window.
      const heights = await shell.page.locator('.orow').evaluateAll((all) => all.map((row) => row.offsetHeight))
      assert.equal(new Set(heights.slice(0, -1)).size, 1, `row heights ${heights}`)
      assert.equal(await shell.page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), true)
      await shell.context.close()
    })
  }
})
