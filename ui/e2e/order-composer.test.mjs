import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { NOW_LABEL, openOrder, timeline } from './orderPage.mjs'

const PLACEHOLDER = 'Message the order team…'

describe('the order composer', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  // The owner's own text is a client note as well; a member's is a plain own bubble.
  const PERSONAS = [
    { viewer: 'owner', viewport: WIDE, note: true },
    { viewer: 'm-suresh', viewport: NARROW, note: false },
  ]
  for (const { viewer, viewport, note } of PERSONAS) {
    test(`${viewer} sends text as typed, by Enter and by Send, at ${viewport.width} px`, async () => {
      const shell = await openOrder(harness, 'o1', { viewport, viewer })
      const input = shell.thread.getByLabel(PLACEHOLDER, { exact: true })
      const send = shell.thread.getByRole('button', { name: 'Send', exact: true })
      assert.equal(await input.getAttribute('placeholder'), PLACEHOLDER)
      const sends = [
        { typed: '  hello  ', by: () => input.press('Enter') },
        { typed: 'Dry ice on its way', by: () => send.click() },
      ]
      for (const { typed, by } of sends) {
        const before = await timeline(shell.page)
        await input.fill(typed)
        assert.equal(await send.isDisabled(), false)
        await by()
        await shell.settle()
        const after = await timeline(shell.page)
        assert.equal(after.length, before.length + 1, `${JSON.stringify(typed)}: one new entry`)
        assert.deepEqual(after.at(-1), {
          kind: 'bubble',
          own: true,
          ownBubble: true,
          note,
          meta: `You · ${NOW_LABEL}`,
          label: note ? 'Client note' : null,
          photo: null,
          text: typed,
        })
        assert.equal(await input.inputValue(), '', 'the input is emptied')
      }
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    })
  }

  for (const viewport of [WIDE, NARROW]) {
    test(`blank text is never sent at ${viewport.width} px`, async () => {
      const shell = await openOrder(harness, 'o1', { viewport })
      const input = shell.thread.getByLabel(PLACEHOLDER, { exact: true })
      const send = shell.thread.getByRole('button', { name: 'Send', exact: true })
      const before = await timeline(shell.page)
      for (const typed of ['', ' ', '     ', '\t  ']) {
        await input.fill(typed)
        assert.equal(await send.isDisabled(), true, `Send with ${JSON.stringify(typed)}`)
        await input.press('Enter')
        await shell.settle()
        assert.equal(await input.inputValue(), typed, 'Enter leaves a blank text where it is')
      }
      assert.deepEqual(await timeline(shell.page), before)
      const { messageCount } = await shell.view('orderTimeline', { orderId: 'o1' })
      assert.equal(messageCount, 5, 'no message reached the order')
      await shell.context.close()
    })
  }

  test('on a narrow window the composer sits above the tab bar, inside the window', async () => {
    const shell = await openOrder(harness, 'o1', { viewport: NARROW })
    const composer = await shell.thread.locator('.composer').boundingBox()
    const tabbar = await shell.page.locator('.tabbar').boundingBox()
    assert.ok(composer.y >= 0 && composer.y + composer.height <= tabbar.y + 0.5, `composer ${JSON.stringify(composer)}, tab bar at ${tabbar.y}`)
    await shell.context.close()
  })
})
