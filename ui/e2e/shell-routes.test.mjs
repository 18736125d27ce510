import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { kulfi, openOrderPage, switchViewer } from './orderPage.mjs'
import { NARROW, currentHash, goToPath, navEntries, openShell, settleOn, shownScreen, viewAs } from './shellPage.mjs'

describe('shell routes', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  // path → [screen, path after any redirect] for the owner and for a member, on a wide
  // window. There an open order stands beside the owner's inbox or the member's queue,
  // and a member's queue opens its first order in place of the start.
  const routes = [
    ['/', ['OwnerHome', '#/'], ['MemberQueue', '#/order/o1']],
    ['/order/o3', ['OwnerHome', '#/order/o3'], ['MemberQueue', '#/order/o3']],
    ['/books', ['Books', '#/books'], ['MemberQueue', '#/order/o1']],
    ['/teams', ['TeamChannels', '#/teams'], ['TeamChannels', '#/teams']],
    ['/teams/kitchen', ['TeamChannels', '#/teams/kitchen'], ['TeamChannels', '#/teams/kitchen']],
    ['/requests', ['RequestsScreen', '#/requests'], ['RequestsScreen', '#/requests']],
    ['/clients', ['Clients', '#/clients'], ['MemberQueue', '#/order/o1']],
    ['/workflow', ['WorkflowEditor', '#/workflow'], ['MemberQueue', '#/order/o1']],
    ['/business', ['BusinessSettings', '#/business'], ['MemberQueue', '#/order/o1']],
    ['/Books', ['Books', '#/Books'], ['MemberQueue', '#/order/o1']],
    ['/nowhere', ['OwnerHome', '#/'], ['MemberQueue', '#/order/o1']],
    ['/order', ['OwnerHome', '#/'], ['MemberQueue', '#/order/o1']],
  ]
  for (const [viewer, column] of [['owner', 1], ['m-ravi', 2]]) {
    test(`every route as ${viewer}`, async () => {
      const { page, context, errors } = await openShell(harness)
      await viewAs(page, viewer)
      for (const row of routes) {
        const [path, [screen, finalHash]] = [row[0], row[column]]
        await goToPath(page, '/requests')
        await goToPath(page, path)
        assert.deepEqual(await settleOn(page, finalHash, screen), { hash: finalHash, screen }, `${viewer} at ${path}`)
      }
      assert.deepEqual(errors, [])
      await context.close()
    })
  }

  test('an open order stands alone on a narrow window and beside the start screen on a wide one', async () => {
    const { page, context } = await openShell(harness, { path: '#/order/o3', viewport: NARROW })
    assert.equal(await shownScreen(page), 'OrderThread')
    await page.setViewportSize({ width: 901, height: 844 })
    assert.deepEqual(await settleOn(page, '#/order/o3', 'OwnerHome'), { hash: '#/order/o3', screen: 'OwnerHome' })
    await page.setViewportSize({ width: 900, height: 844 })
    assert.deepEqual(await settleOn(page, '#/order/o3', 'OrderThread'), { hash: '#/order/o3', screen: 'OrderThread' })
    await viewAs(page, 'm-suresh')
    assert.equal(await shownScreen(page), 'OrderThread')
    await page.setViewportSize({ width: 901, height: 844 })
    assert.deepEqual(await settleOn(page, '#/order/o3', 'MemberQueue'), { hash: '#/order/o3', screen: 'MemberQueue' })
    await page.setViewportSize({ width: 900, height: 844 })
    assert.deepEqual(await settleOn(page, '#/order/o3', 'OrderThread'), { hash: '#/order/o3', screen: 'OrderThread' })
    await context.close()
  })

  // Ids are free text in a dataset; a route carries one percent-encoded, as one segment.
  test('an order whose id holds a slash, a space and a letter beyond ASCII opens from its row and from the queue', async () => {
    const dataset = kulfi()
    const id = 'o 1/ü'
    dataset.orders.find((order) => order.id === 'o1').id = id
    for (const request of dataset.requests) if (request.orderId === 'o1') request.orderId = id
    const shell = await openOrderPage(harness, { dataset })
    await shell.page.locator('.orow', { hasText: 'MKH·01' }).click()
    await shell.settle()
    assert.equal(await shell.page.evaluate(() => location.hash), '#/order/o%201%2F%C3%BC')
    assert.match(await shell.page.locator('.split-detail .thread h1').textContent(), /MKH·01/)
    // A member's wide queue opens its first order in place of the start: this one.
    await switchViewer(shell, 'm-suresh')
    await shell.page.goBack()
    await shell.settle()
    await shell.page.waitForFunction((hash) => location.hash === hash, '#/order/o%201%2F%C3%BC')
    assert.match(await shell.page.locator('.split-detail .thread h1').textContent(), /MKH·01/)
    assert.deepEqual(shell.errors, [])
    await shell.context.close()
  })

  test('a refused or unknown path leaves no history entry behind', async () => {
    const { page, context } = await openShell(harness)
    await viewAs(page, 'm-ravi')
    for (const refused of ['/books', '/nowhere']) {
      await goToPath(page, '/requests')
      await goToPath(page, '/teams')
      const lengthAtTeams = await page.evaluate(() => history.length)
      await goToPath(page, refused)
      assert.deepEqual(await settleOn(page, '#/order/o1', 'MemberQueue'), { hash: '#/order/o1', screen: 'MemberQueue' })
      assert.equal(await page.evaluate(() => history.length), lengthAtTeams + 1, refused)
      await page.evaluate(() => history.back())
      assert.deepEqual(await settleOn(page, '#/teams', 'TeamChannels'), { hash: '#/teams', screen: 'TeamChannels' })
    }
    await context.close()
  })

  test('the back button of a detail screen steps back one entry', async () => {
    const { page, context } = await openShell(harness)
    await goToPath(page, '/teams')
    await goToPath(page, '/workflow')
    await page.getByRole('button', { name: 'Back' }).click()
    await page.waitForFunction(() => location.hash === '#/teams')
    await context.close()
  })

  test('Back pressed before the history heard of the open order still steps back to the list', async () => {
    const { page, context, errors } = await openShell(harness, { viewport: NARROW })
    await goToPath(page, '/teams')
    await goToPath(page, '/')
    // The row's click and the thread's Back in one task: the entry for the order is
    // written only after the draw.
    await page.evaluate(async () => {
      document.querySelector('.orow[data-index="0"]').click()
      await new Promise((resolve) => queueMicrotask(resolve))
      document.querySelector('.thread .tb [aria-label="Back"]').click()
    })
    await page.waitForFunction(() => location.hash === '#/' && document.querySelector('.orow') !== null)
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50))))
    assert.equal(await currentHash(page), '#/')
    assert.equal(await shownScreen(page), 'OwnerHome')
    assert.deepEqual(errors, [])
    await context.close()
  })

  test('the current entry', async () => {
    const { page, context } = await openShell(harness)
    const current = async () => (await navEntries(page)).filter((e) => e.current).map((e) => e.label)
    const cases = [
      ['owner', '/', ['Home']],
      ['owner', '/order/o3', []],
      ['owner', '/teams/kitchen', ['Teams']],
      ['owner', '/requests', []],
      ['owner', '/TEAMS', ['Teams']],
      // A wide window opens the queue's first order in place of the start.
      ['m-anjali', '/', []],
      ['m-anjali', '/order/o4', []],
      ['m-anjali', '/teams/kitchen', ['Team']],
      ['m-anjali', '/requests', ['Requests']],
    ]
    for (const [viewer, path, expected] of cases) {
      await viewAs(page, viewer)
      await goToPath(page, path)
      assert.deepEqual(await current(), expected, `${viewer} at ${path}`)
    }
    await context.close()
  })

  test('switching persona keeps the route unless the new persona may not use it', async () => {
    // Narrow, where the start stays the start for a member too.
    const { page, context } = await openShell(harness, { path: '#/teams/kitchen', viewport: NARROW })
    await viewAs(page, 'm-lata')
    assert.equal(await currentHash(page), '#/teams/kitchen')
    assert.deepEqual((await navEntries(page)).map((e) => e.label), ['Queue', 'Team', 'Requests'])

    await viewAs(page, 'owner')
    await goToPath(page, '/clients')
    await viewAs(page, 'm-lata')
    assert.deepEqual(await settleOn(page, '#/', 'MemberQueue'), { hash: '#/', screen: 'MemberQueue' })
    await viewAs(page, 'owner')
    assert.deepEqual(await settleOn(page, '#/', 'OwnerHome'), { hash: '#/', screen: 'OwnerHome' })
    assert.deepEqual((await navEntries(page)).map((e) => e.label), ['Home', 'Teams', 'Clients', 'Books'])
    await context.close()
  })
})
