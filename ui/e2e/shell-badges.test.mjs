import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { NARROW, WIDE, navEntries, openShell, viewAs } from './shellPage.mjs'

const badgesOf = async (page) => (await navEntries(page)).map(({ label, badge }) => [label, badge])

describe('shell badges on kulfi', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  const personas = [
    ['owner', [['Home', '4'], ['Teams', '1'], ['Clients', ''], ['Books', '']]],
    ['m-suresh', [['Queue', '3'], ['Team', '1'], ['Requests', '']]],
    ['m-lata', [['Queue', '3'], ['Team', '2'], ['Requests', '']]],
    ['m-ravi', [['Queue', '1'], ['Team', ''], ['Requests', '']]],
    ['m-anjali', [['Queue', '1'], ['Team', ''], ['Requests', '']]],
  ]
  for (const [name, viewport] of [['side navigation', WIDE], ['tab bar', NARROW]]) {
    test(`each persona's entries and counts in the ${name}`, async () => {
      const { page, context, errors } = await openShell(harness, { viewport })
      for (const [viewer, expected] of personas) {
        await viewAs(page, viewer)
        assert.deepEqual(await badgesOf(page), expected, viewer)
      }
      assert.deepEqual(errors, [])
      await context.close()
    })
  }

  test('a pending member is not offered', async () => {
    const { page, context } = await openShell(harness)
    const offered = await page.getByLabel('Viewing as').locator('option').allTextContents()
    assert.deepEqual(offered, ['Meera · Owner', 'Suresh · Kitchen', 'Lata · Kitchen', 'Ravi · Delivery', 'Anjali · Accounts'])
    await context.close()
  })

  // Narrow, where a member's queue opens no thread by itself.
  test('opening threads drops the counts and a new persona counts afresh', async () => {
    const { page, context, dispatch } = await openShell(harness, { viewport: NARROW })
    await dispatch({ type: 'SET_SEEN', key: 'o:o1' })
    assert.deepEqual((await badgesOf(page)).slice(0, 2), [['Home', '2'], ['Teams', '1']])
    await dispatch({ type: 'SET_SEEN', key: 'c:delivery' })
    assert.deepEqual((await badgesOf(page)).slice(0, 2), [['Home', '2'], ['Teams', '']])

    await viewAs(page, 'm-lata')
    await dispatch({ type: 'SET_SEEN', key: 'c:kitchen' })
    assert.deepEqual((await badgesOf(page)).slice(0, 2), [['Queue', '3'], ['Team', '']])

    await viewAs(page, 'owner')
    assert.deepEqual((await badgesOf(page)).slice(0, 2), [['Home', '4'], ['Teams', '1']])
    await context.close()
  })

  test('moving an order into a team stage pings everyone but that team', async () => {
    const { page, context, dispatch } = await openShell(harness)
    const label = () => page.locator('.switcher .lbl').textContent()
    assert.equal(await label(), 'Demo · viewing as')
    await dispatch({ type: 'MOVE_STAGE', orderId: 'o6', toStageId: 'confirmed' })
    assert.equal(await label(), 'Demo · viewing as · ping waiting')
    await viewAs(page, 'm-suresh')
    assert.equal(await label(), 'Demo · viewing as')
    // Suresh's kitchen now has o6 to move on as well.
    assert.deepEqual((await badgesOf(page))[0], ['Queue', '4'])
    await viewAs(page, 'm-ravi')
    assert.equal(await label(), 'Demo · viewing as · ping waiting')
    await context.close()
  })
})
