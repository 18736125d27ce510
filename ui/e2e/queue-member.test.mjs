import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { goTo, kulfi, openOrderPage, openSheet, switchViewer, takeToasts } from './orderPage.mjs'
import { queueCard, queueCards, queueCodes } from './queuePage.mjs'

const TIFFIN = { path: '?demo=tiffin' }

// Each joined member's queue on both samples: the orders in the state's order, and the
// next step where the member's team works the order's stage.
const QUEUES = [
  { sample: 'kulfi', viewer: 'm-suresh', cards: [['MKH·01', 'Done — move to Ready'], ['MKH·02', 'Done — move to Making'], ['MKH·03', 'Done — move to Delivered'], ['MKH·06', null]] },
  { sample: 'kulfi', viewer: 'm-ravi', cards: [['MKH·01', null], ['MKH·02', null], ['MKH·03', null], ['MKH·06', null], ['MKH·08', 'Mark billed']] },
  { sample: 'kulfi', viewer: 'm-anjali', cards: [['MKH·01', null], ['MKH·02', null], ['MKH·03', null], ['MKH·04', 'Payments'], ['MKH·05', null], ['MKH·06', null], ['MKH·08', null]] },
  { sample: 'tiffin', viewer: 'm-kavita', cards: [['AT·01', null], ['AT·02', 'Done — move to Packed'], ['AT·03', 'Done — move to Out for delivery']] },
  { sample: 'tiffin', viewer: 'm-sachin', cards: [['AT·01', null], ['AT·02', null], ['AT·03', null], ['AT·04', 'Done — move to Delivered'], ['AT·05', 'Mark billed']] },
  { sample: 'tiffin', viewer: 'm-pooja', cards: [['AT·01', null], ['AT·02', null], ['AT·03', null], ['AT·04', null], ['AT·05', null], ['AT·06', 'Payments'], ['AT·07', null]] },
]

async function openQueue(harness, { viewer, viewport = WIDE, sample = 'kulfi', dataset } = {}) {
  const shell = await openOrderPage(harness, { viewport, dataset, ...(sample === 'tiffin' ? TIFFIN : {}) })
  await switchViewer(shell, viewer)
  await shell.page.locator('.qcard, .empty').first().waitFor()
  return shell
}

describe("the member's queue", () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  for (const viewport of [WIDE, NARROW]) {
    test(`each member's queue on both samples at ${viewport.width} px`, async () => {
      for (const { sample, viewer, cards } of QUEUES) {
        const shell = await openQueue(harness, { viewer, viewport, sample })
        const shown = await queueCards(shell.page)
        assert.deepEqual(shown.map((card) => [card.code, card.step]), cards, `${sample} ${viewer}`)
        if (viewport === WIDE) {
          assert.equal(await shell.page.evaluate(() => location.hash), '#/order/o1')
          assert.deepEqual(shown.map((card) => card.selected), cards.map((_, index) => index === 0), 'the opened first order is marked')
          await shell.page.locator('.split-detail .thread').waitFor()
        } else {
          assert.equal(await shell.page.evaluate(() => location.hash), '', 'a narrow window opens nothing by itself')
          assert.equal(await shell.page.locator('.split').count(), 0)
        }
        assert.deepEqual(shell.errors, [])
        await shell.context.close()
      }
    })
  }

  test('the header and one card as drawn', async () => {
    const shell = await openQueue(harness, { viewer: 'm-suresh', viewport: NARROW })
    const head = shell.page.locator('.shead')
    assert.equal(await head.locator('.biz').textContent(), 'Matka Kulfi House')
    assert.equal(await head.locator('h1').textContent(), 'Suresh — my queue')
    assert.equal(await head.locator('.sub').textContent(), "Orders that involve Kitchen — act when it's your stage.")
    const card = queueCard(shell.page, 'MKH·03')
    assert.equal(await card.locator('.mtitle bdi').textContent(), 'PMC Staff Canteen')
    assert.equal(await card.locator('.meta').innerText(), 'Mango kulfi cups — 600 for Foundation Day lunch\ndue Today')
    assert.equal(await card.locator('.stamp').textContent(), 'Ready')
    assert.equal(await card.locator('.avatar').textContent(), 'PS')
    await shell.context.close()
  })

  test('a team that owns no stage has nothing queued and nothing to open', async () => {
    const dataset = kulfi()
    dataset.teams.find((team) => team.id === 'delivery').stageIds = []
    for (const viewport of [WIDE, NARROW]) {
      const shell = await openQueue(harness, { viewer: 'm-ravi', viewport, dataset })
      assert.equal(await shell.page.locator('.page .empty').textContent(), 'Nothing in your queue right now.')
      assert.equal(await shell.page.locator('.qcard').count(), 0)
      if (viewport === WIDE) assert.equal(await shell.page.locator('.split-detail .empty-detail').textContent(), 'Pick an order from your queue')
      assert.equal(await shell.page.evaluate(() => location.hash), '')
      await shell.context.close()
    }
  })

  test('a wide window opens the first order in place of the start, with no history entry', async () => {
    const shell = await openOrderPage(harness, { viewport: WIDE })
    const before = await shell.page.evaluate(() => history.length)
    await switchViewer(shell, 'm-suresh')
    await shell.page.waitForFunction(() => location.hash === '#/order/o1')
    assert.equal(await shell.page.evaluate(() => history.length), before)

    // Following the navigation entry to the start lands on the first order again.
    await goTo(shell, '/order/o3')
    await shell.page.getByRole('link', { name: 'Queue' }).click()
    await shell.settle()
    await shell.page.waitForFunction(() => location.hash === '#/order/o1')
    await shell.settle()
    assert.deepEqual((await queueCards(shell.page)).map((card) => card.selected), [true, false, false, false])
    // The screen stays while orders open: the thread beside it is the chosen one.
    await queueCard(shell.page, 'MKH·02').locator('.mini').click()
    await shell.settle()
    await shell.page.waitForFunction(() => location.hash === '#/order/o2')
    await shell.settle()
    assert.match(await shell.page.locator('.split-detail .thread .tb h1').textContent(), /MKH·02/)
    assert.deepEqual(shell.errors, [])
    await shell.context.close()
  })

  test("Done on the team's last stage sends the order on with a ping; on an earlier stage it stays", async () => {
    for (const viewport of [WIDE, NARROW]) {
      const shell = await openQueue(harness, { viewer: 'm-suresh', viewport })
      await takeToasts(shell)
      await queueCard(shell.page, 'MKH·03').getByRole('button', { name: 'Done — move to Delivered' }).click()
      await shell.settle()
      assert.deepEqual(await queueCodes(shell.page), ['MKH·01', 'MKH·02', 'MKH·06'])
      assert.deepEqual(await takeToasts(shell), ['Delivery pinged — Mango kulfi cups — 600 for Foundation Day lunch is ready for them ✕'])

      await queueCard(shell.page, 'MKH·02').getByRole('button', { name: 'Done — move to Making' }).click()
      await shell.settle()
      const cards = await queueCards(shell.page)
      assert.deepEqual(cards.map((card) => [card.code, card.stage, card.step]), [
        ['MKH·01', 'Making', 'Done — move to Ready'],
        ['MKH·02', 'Making', 'Done — move to Ready'],
        ['MKH·06', 'New', null],
      ])
      assert.deepEqual(await takeToasts(shell), [], 'the kitchen keeps the order: nobody else is pinged')
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    }
  })

  test('Mark billed opens the billing sheet over the queue, and the keyboard reaches it', async () => {
    for (const viewport of [WIDE, NARROW]) {
      const shell = await openQueue(harness, { viewer: 'm-ravi', viewport })
      const hash = await shell.page.evaluate(() => location.hash)
      const button = queueCard(shell.page, 'MKH·08').getByRole('button', { name: 'Mark billed' })
      await button.focus()
      await shell.page.keyboard.press('Enter')
      await shell.settle()
      const sheet = openSheet(shell.page)
      assert.equal(await sheet.count(), 1)
      assert.match(await sheet.textContent(), /MKH·08/)
      assert.equal(await shell.page.evaluate(() => location.hash), hash, 'the queue stays; no thread opens')
      assert.equal(await shell.page.locator('main.content').getAttribute('data-screen'), 'MemberQueue')
      await shell.page.keyboard.press('Escape')
      await shell.settle()
      assert.equal(await sheet.count(), 0)
      assert.equal(await button.evaluate((element) => element === document.activeElement), true, 'the focus is back on the button')
      await shell.context.close()
    }
  })

  test('a billing sheet open over the narrow queue keeps what was typed when the window widens', async () => {
    const shell = await openQueue(harness, { viewer: 'm-ravi', viewport: NARROW })
    await queueCard(shell.page, 'MKH·08').getByRole('button', { name: 'Mark billed' }).click()
    await shell.settle()
    await openSheet(shell.page).getByRole('button', { name: 'Mark billed' }).click()
    const reference = openSheet(shell.page).getByRole('textbox', { name: 'Your bill reference (optional)' })
    await reference.fill('MKH/2026-27/099')
    await shell.page.setViewportSize(WIDE)
    await shell.page.locator('.split').waitFor()
    await shell.settle()
    assert.equal(await openSheet(shell.page).count(), 1)
    assert.equal(await reference.inputValue(), 'MKH/2026-27/099')
    assert.equal(await reference.evaluate((input) => input === document.activeElement), true, 'the typing goes on where it was')
    await shell.context.close()
  })

  test('a card opens its order with Enter', async () => {
    const shell = await openQueue(harness, { viewer: 'm-suresh', viewport: NARROW })
    await queueCard(shell.page, 'MKH·02').locator('.mini').focus()
    await shell.page.keyboard.press('Enter')
    await shell.settle()
    await shell.page.waitForFunction(() => location.hash === '#/order/o2')
    await shell.settle()
    assert.equal(await shell.page.locator('main.content').getAttribute('data-screen'), 'OrderThread')
    await shell.context.close()
  })

  test('hostile order titles and client names stay text inside their card', async () => {
    const dataset = kulfi()
    const hostile = ['<img src=x onerror=alert(1)>', '\u202Eevil title', 'w'.repeat(2000), '🍦🔥 kulfi']
    dataset.orders.slice(0, 4).forEach((order, index) => {
      order.title = hostile[index]
    })
    dataset.clients.find((client) => client.id === dataset.orders[0].clientId).name = '\u202Eتست <b>x</b>'
    const shell = await openQueue(harness, { viewer: 'm-anjali', viewport: NARROW, dataset })
    const titles = await shell.page.locator('.qcard .meta bdi').allTextContents()
    assert.deepEqual(titles.slice(0, 4), hostile)
    assert.equal(await shell.page.locator('.qcard img, .qcard b').count(), 0)
    const overflow = await shell.page.evaluate(() => document.documentElement.scrollWidth - innerWidth)
    assert.ok(overflow <= 0, `the page does not scroll sideways (${overflow} px too wide)`)
    assert.deepEqual(shell.dialogs, [])
    await shell.context.close()
  })
})
