import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { openShell } from './shellPage.mjs'

// Each move into a kitchen stage queues one ping for the kitchen.
const PINGS = [
  { move: { orderId: 'o6', toStageId: 'confirmed' }, text: 'Kitchen pinged — Paan kulfi — 150 pcs for a housewarming is ready for them ✕' },
  { move: { orderId: 'o2', toStageId: 'making' }, text: 'Kitchen pinged — Kesar kulfi sticks — 1,000 pcs for a sangeet is ready for them ✕' },
  { move: { orderId: 'o1', toStageId: 'ready' }, text: 'Kitchen pinged — Malai and kesar pista matka kulfi — 320 pcs for Sunday brunch is ready for them ✕' },
]

describe('toast display with the page clock held', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  // The page's clock stands still between steps; only runFor moves it on.
  async function openHeld() {
    const shell = await openShell(harness, { beforeLoad: (page) => page.clock.install() })
    await shell.page.clock.pauseAt(await shell.page.evaluate(() => Date.now() + 1000))
    const shown = async () => {
      const box = shell.page.locator('.toast')
      return (await box.count()) ? box.textContent() : null
    }
    const queue = async (...pings) => {
      for (const { move } of pings) await shell.dispatch({ type: 'MOVE_STAGE', ...move })
    }
    return { ...shell, shown, queue, runFor: (ms) => shell.page.clock.runFor(ms) }
  }

  test('three queued toasts are shown one after another, each for 4 seconds', async () => {
    const { context, shown, queue, runFor } = await openHeld()
    assert.equal(await shown(), null)
    await queue(...PINGS)
    // Each toast is checked 100 ms after it came first and 100 ms before its time is up.
    await runFor(100)
    for (const { text } of PINGS) {
      assert.equal(await shown(), text)
      await runFor(3800)
      assert.equal(await shown(), text, 'still shown just before its 4 seconds are up')
      await runFor(200)
    }
    assert.equal(await shown(), null)
    await context.close()
  })

  test('a click moves on at once and the next toast gets a fresh 4 seconds', async () => {
    const { page, context, shown, queue, runFor } = await openHeld()
    await queue(...PINGS)
    await runFor(1000)
    await page.locator('.toast').evaluate((toast) => {
      toast.dataset.first = 'yes'
    })
    await page.locator('.toast').click()
    assert.equal(await shown(), PINGS[1].text)
    // A new box, so the next toast fades in as the first did.
    assert.equal(await page.locator('.toast').getAttribute('data-first'), null)
    // The clicked toast's timer would have run out 3 seconds from now: it must not
    // take the second toast with it.
    await runFor(3900)
    assert.equal(await shown(), PINGS[1].text)
    await runFor(200)
    assert.equal(await shown(), PINGS[2].text)
    await context.close()
  })

  test('a toast queued behind the shown one does not restart its timer', async () => {
    const { context, shown, queue, runFor } = await openHeld()
    await queue(PINGS[0])
    await runFor(2000)
    await queue(PINGS[1])
    await runFor(1900)
    assert.equal(await shown(), PINGS[0].text)
    await runFor(200)
    assert.equal(await shown(), PINGS[1].text)
    await context.close()
  })
})
