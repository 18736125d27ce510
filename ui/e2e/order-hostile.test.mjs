import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { closeByScrim, goTo, handoffTexts, openOrder, openSheet, switchViewer, takeToasts, timeline, withoutIsolates } from './orderPage.mjs'

const HOSTILE = [
  { name: 'markup', text: '<img src=x onerror=alert(1)>' },
  { name: 'a right-to-left override', text: '\u202Eexe.gnp — kulfi' },
  { name: '2,000 characters without a space', text: 'W'.repeat(2000) },
  { name: 'emoji', text: '🍨🙏🏽 ready 👨‍👩‍👧‍👦' },
]

// The thread and the content area are as wide as before, nothing scrolls sideways and
// no markup or script of the text came to life.
async function assertContained(shell, widthBefore, where) {
  const shown = await shell.page.evaluate(() => {
    const box = (selector) => {
      const element = document.querySelector(selector)
      return element && { scroll: element.scrollWidth, client: element.clientWidth, width: element.getBoundingClientRect().width }
    }
    return {
      thread: box('.thread'),
      content: box('main.content'),
      page: { scroll: document.documentElement.scrollWidth, client: innerWidth },
      images: document.querySelectorAll('img').length,
    }
  })
  for (const part of ['content', 'page']) assert.ok(shown[part].scroll <= shown[part].client, `${where}: ${part} overflows sideways: ${JSON.stringify(shown[part])}`)
  if (shown.thread) {
    assert.ok(shown.thread.scroll <= shown.thread.client, `${where}: the thread overflows sideways: ${JSON.stringify(shown.thread)}`)
    assert.equal(shown.thread.width, widthBefore, `${where}: the thread kept its width`)
  }
  assert.equal(shown.images, 0, `${where}: an element was made from the text`)
  assert.deepEqual(shell.dialogs, [], `${where}: a script of the text ran`)
}

// The author after a hand-off line still reads left to right (its first letter left of
// its second), whatever the line's own text did to the direction.
function whoReadsLeftToRight(handoff) {
  return handoff.locator('.who').evaluate((who) => {
    const text = who.firstChild?.nodeType === Node.TEXT_NODE ? who.firstChild : document.createTreeWalker(who, NodeFilter.SHOW_TEXT).nextNode()
    const charBox = (index) => {
      const range = document.createRange()
      range.setStart(text, index)
      range.setEnd(text, index + 1)
      return range.getBoundingClientRect()
    }
    return charBox(0).left < charBox(1).left
  })
}

describe('hostile texts', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  for (const viewport of [WIDE, NARROW]) {
    for (const { name, text } of HOSTILE) {
      test(`${name} as a message, a bill reference, a reason and a request at ${viewport.width} px`, async () => {
        const shell = await openOrder(harness, 'o8', { viewport })
        const { page, thread, settle } = shell
        const width = (await thread.boundingBox()).width

        await thread.getByLabel('Message the order team…', { exact: true }).fill(text)
        await thread.getByRole('button', { name: 'Send', exact: true }).click()
        await settle()
        assert.equal((await timeline(page)).at(-1).text, text, 'message')
        await assertContained(shell, width, 'message')

        await thread.getByRole('button', { name: 'Billing and payments' }).click()
        await settle()
        const billing = openSheet(page)
        await billing.getByRole('button', { name: 'Mark billed', exact: true }).click()
        await billing.getByPlaceholder('Your bill reference (optional)').fill(text)
        await billing.getByRole('button', { name: /Mark billed$/ }).click()
        await settle()
        assert.equal((await handoffTexts(page)).at(-1), `Marked billed — ₹24,000 · ref ${text}`, 'bill reference on the thread')
        assert.equal(withoutIsolates(await billing.locator('.bhead strong').textContent()), `Bill ${text}`, 'bill reference in the heading')
        await assertContained(shell, width, 'bill reference')
        await closeByScrim(shell)
        assert.deepEqual(await takeToasts(shell), ['Accounts pinged — Sitaphal kulfi — 500 pcs for the food festival is ready for them ✕'])
        assert.equal(await whoReadsLeftToRight(thread.locator('.handoff').last()), true, 'bill reference: the author after it')

        await thread.getByRole('button', { name: 'More', exact: true }).click()
        await settle()
        await openSheet(page).getByRole('button', { name: 'Move back' }).click()
        await settle()
        await openSheet(page).locator('.pill', { hasText: 'Ready' }).click()
        await settle()
        await openSheet(page).getByPlaceholder('e.g. QC failed, remake batch').fill(text)
        await openSheet(page).getByRole('button', { name: 'Move back', exact: true }).click()
        await settle()
        assert.equal((await handoffTexts(page)).at(-1), `back to Ready · ${text}`, 'reason')
        assert.equal(await whoReadsLeftToRight(thread.locator('.handoff').last()), true, 'reason: the author after it')
        await assertContained(shell, width, 'reason')
        assert.deepEqual(await takeToasts(shell), ['Kitchen pinged — Sitaphal kulfi — 500 pcs for the food festival is ready for them ✕'])

        await switchViewer(shell, 'm-suresh')
        await goTo(shell, '/requests')
        await page.getByRole('button', { name: 'New', exact: true }).click()
        await settle()
        const request = openSheet(page)
        await request.getByPlaceholder('What do you need? (e.g. Restock rock salt)').fill(text)
        await request.getByRole('button', { name: /Urgent — blocks an order/ }).click()
        await request.getByLabel('Which order').selectOption('o1')
        await request.getByRole('button', { name: 'Send to owner' }).click()
        await settle()
        assert.equal(await page.locator('main.content .reqcard .rtitle').first().textContent(), text, 'request on the requests screen')
        await assertContained(shell, width, 'request on the requests screen')
        await goTo(shell, '/order/o1')
        const card = (await timeline(page)).find((entry) => entry.kind === 'request' && entry.label === 'Kitchen · R100')
        assert.equal(card?.title, text, 'request in the thread of its order')
        await assertContained(shell, (await page.locator('.thread').boundingBox()).width, 'request in the thread')
        assert.deepEqual(shell.errors, [])
        await shell.context.close()
      })
    }
  }
})
