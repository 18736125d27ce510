import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { cardOf, closeByScrim, goTo, openOrderPage, openSheet, requestCard, switchViewer, takeToasts, timeline } from './orderPage.mjs'

const TEXT = 'What do you need? (e.g. Restock rock salt)'
const DETAIL = 'Why / details (deadline, what it blocks)'
const COST = "Cost ₹ (if it's an expense)"
const URGENT = /Urgent — blocks an order/

// The sheet's fields as shown; `order` is null while the order choice is not there.
function form(sheet) {
  return sheet.evaluate(
    (root, placeholders) => {
      const value = (placeholder) => root.querySelector(`input[placeholder="${CSS.escape(placeholder)}"]`)?.value ?? null
      const select = root.querySelector('select')
      const chip = [...root.querySelectorAll('.chip')].find((element) => element.textContent.includes('Urgent — blocks an order'))
      return {
        text: value(placeholders.text),
        detail: value(placeholders.detail),
        cost: value(placeholders.cost),
        urgent: chip?.classList.contains('on') ?? null,
        order: select ? select.value : null,
      }
    },
    { text: TEXT, detail: DETAIL, cost: COST },
  )
}

async function openRequestSheet(shell) {
  await shell.page.getByRole('button', { name: 'New', exact: true }).click()
  await shell.settle()
  return openSheet(shell.page)
}

const EMPTY = { text: '', detail: '', cost: '', urgent: false, order: null }

describe('the request sheet', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  for (const viewport of [WIDE, NARROW]) {
    test(`fields kept when closed, reset on send, no order once urgent is off, at ${viewport.width} px`, async () => {
      const shell = await openOrderPage(harness, { viewport, viewer: 'm-lata', path: '#/requests' })
      let sheet = await openRequestSheet(shell)
      assert.equal(await shell.page.getByRole('dialog', { name: 'Request to owner' }).count(), 1)
      assert.deepEqual(await form(sheet), EMPTY)
      const send = sheet.getByRole('button', { name: 'Send to owner' })
      for (const [typed, disabled] of [['', true], ['   ', true], ['Rock salt — 2 sacks', false]]) {
        await sheet.getByPlaceholder(TEXT).fill(typed)
        assert.equal(await send.isDisabled(), disabled, `Send with ${JSON.stringify(typed)}`)
      }
      await sheet.getByPlaceholder(DETAIL).fill("For tomorrow's batch")
      await sheet.getByPlaceholder(COST).fill('640')
      await sheet.getByRole('button', { name: URGENT }).click()
      const choice = sheet.getByLabel('Which order')
      assert.deepEqual(await choice.locator('option').evaluateAll((options) => options.map((option) => [option.value, option.textContent])), [
        ['', 'Which order? (optional)'],
        ['o1', 'MKH·01 · Hotel Sahyadri Grand'],
        ['o2', 'MKH·02 · Joshi Caterers'],
        ['o3', 'MKH·03 · PMC Staff Canteen'],
        ['o6', 'MKH·06 · Joshi Caterers'],
      ])
      await choice.selectOption('o1')
      const typed = { text: 'Rock salt — 2 sacks', detail: "For tomorrow's batch", cost: '640', urgent: true, order: 'o1' }
      assert.deepEqual(await form(sheet), typed)

      await closeByScrim(shell)
      assert.deepEqual(await takeToasts(shell), [], 'closing sends nothing')
      sheet = await openRequestSheet(shell)
      assert.deepEqual(await form(sheet), typed, 'what was typed is there again')

      await sheet.getByRole('button', { name: URGENT }).click()
      assert.deepEqual(await form(sheet), { ...typed, urgent: false, order: null })
      await sheet.getByRole('button', { name: 'Send to owner' }).click()
      await shell.settle()
      assert.equal(await shell.page.getByRole('dialog').count(), 0, 'sending closes the sheet')
      assert.deepEqual(await takeToasts(shell), ['Request R100 sent to owner ✕'])

      const card = await requestCard(shell.page.locator('main.content .reqcard').first())
      assert.deepEqual(
        { label: card.label, title: card.title, urgent: card.urgent, buttons: card.buttons },
        { label: 'Kitchen · R100', title: 'Rock salt — 2 sacks · ₹640', urgent: false, buttons: [] },
        'the new request comes first, with no order',
      )
      assert.match(card.text, /For tomorrow's batch/)
      assert.match(card.text, /Waiting for owner/)
      sheet = await openRequestSheet(shell)
      assert.deepEqual(await form(sheet), EMPTY, 'sending resets every field')
      await closeByScrim(shell)

      await goTo(shell, '/order/o1')
      const linked = (await timeline(shell.page)).filter((entry) => entry.kind === 'request').map((entry) => entry.label)
      assert.deepEqual(linked, ['Kitchen · R1'], 'the unlinked request is not in the order thread')

      // The cost filed makes it an expense request of ₹640: the owner is offered to record it.
      await switchViewer(shell, 'owner')
      await goTo(shell, '/requests')
      const r100 = cardOf(shell.page, 'main.content', 'R100')
      await r100.getByRole('button', { name: 'Approve', exact: true }).click()
      await shell.settle()
      assert.deepEqual((await requestCard(r100)).buttons, ['Record ₹640 as expense', 'Not now'])
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    })
  }

  // A request filed with no cost, or with the order chosen while urgent, as the owner sees it once approved.
  const FILINGS = [
    { cost: '', urgent: false, title: 'Half day off', label: 'Kitchen · R100', offer: [], inThread: false },
    { cost: '1500', urgent: true, title: 'Cones — 500 · ₹1,500', label: 'Kitchen · R100 · MKH·03', offer: ['Record ₹1,500 as expense', 'Not now'], inThread: true },
  ]
  for (const { cost, urgent, title, label, offer, inThread } of FILINGS) {
    test(`filing "${title}" ${urgent ? 'urgent for MKH·03' : 'with no cost'}`, async () => {
      const shell = await openOrderPage(harness, { viewer: 'm-suresh', path: '#/requests' })
      const sheet = await openRequestSheet(shell)
      await sheet.getByPlaceholder(TEXT).fill(title.split(' · ')[0])
      if (cost) await sheet.getByPlaceholder(COST).fill(cost)
      if (urgent) {
        await sheet.getByRole('button', { name: URGENT }).click()
        await sheet.getByLabel('Which order').selectOption('o3')
      }
      await sheet.getByRole('button', { name: 'Send to owner' }).click()
      await shell.settle()
      await switchViewer(shell, 'owner')
      const card = cardOf(shell.page, 'main.content', 'R100')
      await card.getByRole('button', { name: 'Approve', exact: true }).click()
      await shell.settle()
      const shown = await requestCard(card)
      assert.deepEqual({ label: shown.label, title: shown.title, urgent: shown.urgent, buttons: shown.buttons }, { label, title, urgent, buttons: offer })
      await goTo(shell, '/order/o3')
      const labels = (await timeline(shell.page)).filter((entry) => entry.kind === 'request').map((entry) => entry.label)
      assert.equal(labels.includes('Kitchen · R100'), inThread, 'in the thread of its order only when linked')
      await shell.context.close()
    })
  }
})
