import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { cardOf, goTo, handoffTexts, openOrderPage, requestCard, switchViewer, takeToasts } from './orderPage.mjs'

const OFFER = 'Record ₹640 as expense'
const THREAD = '.thread'
const SCREEN = 'main.content'

// Where a copy of request R1 is drawn: the thread of o1 (compact) and the requests screen.
const PLACES = {
  thread: { path: '/order/o1', scope: THREAD, label: 'Kitchen · R1' },
  requests: { path: '/requests', scope: SCREEN, label: 'Kitchen · R1 · MKH·01' },
}

async function cardIn(shell, place) {
  const { path, scope, label } = PLACES[place]
  await goTo(shell, path)
  const card = cardOf(shell.page, scope, 'R1')
  assert.equal(await card.count(), 1, `R1 shows once in ${place}`)
  const shown = await requestCard(card)
  assert.equal(shown.label, label, `R1's label in ${place}`)
  return { card, shown }
}

describe('requests', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  for (const [approvedIn, otherPlace, viewport] of [
    ['thread', 'requests', WIDE],
    ['requests', 'thread', NARROW],
  ]) {
    test(`approving R1 from the ${approvedIn} changes every copy at ${viewport.width} px`, async () => {
      const shell = await openOrderPage(harness, { viewport })
      for (const place of [approvedIn, otherPlace]) {
        const { shown } = await cardIn(shell, place)
        assert.deepEqual(shown.buttons, ['Approve', 'Decline'], `pending in ${place}, as owner`)
        assert.equal(shown.urgent, true)
        assert.equal(shown.title, 'Dry ice — 4 slabs for the hotel order · ₹640')
      }
      await switchViewer(shell, 'm-lata')
      for (const place of [approvedIn, otherPlace]) {
        const { shown } = await cardIn(shell, place)
        assert.deepEqual(shown.buttons, [], `pending in ${place}, as the filer`)
        assert.match(shown.text, /Waiting for owner/)
      }
      await switchViewer(shell, 'owner')

      const { card } = await cardIn(shell, approvedIn)
      await card.getByRole('button', { name: 'Approve', exact: true }).click()
      await shell.settle()
      for (const place of [approvedIn, otherPlace]) {
        const { shown } = await cardIn(shell, place)
        assert.deepEqual(shown.buttons, [OFFER, 'Not now'], `the owner's offer in ${place}`)
        assert.match(shown.text, /Approved by you/)
      }
      await goTo(shell, '/order/o1')
      assert.equal((await handoffTexts(shell.page)).at(-1), 'Request R1 approved')
      assert.deepEqual(await takeToasts(shell), [], 'resolving queues no toast')

      await switchViewer(shell, 'm-lata')
      for (const place of [approvedIn, otherPlace]) {
        const { shown } = await cardIn(shell, place)
        assert.deepEqual(shown.buttons, [], `no offer for the filer in ${place}`)
        assert.match(shown.text, /Approved by owner/)
        assert.doesNotMatch(shown.text, /Recorded in Books/)
      }
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    })
  }

  // What the owner's answer to the offer leaves, for the owner and the filer, in both places.
  const ANSWERS = [
    { answer: OFFER, in: 'thread', recorded: true },
    { answer: 'Not now', in: 'requests', recorded: false },
  ]
  for (const { answer, in: place, recorded } of ANSWERS) {
    test(`"${answer}" on the approved expense request, pressed in the ${place}`, async () => {
      const shell = await openOrderPage(harness)
      await shell.dispatch({ type: 'RESOLVE_REQUEST', id: 'r1', approve: true })
      const { card } = await cardIn(shell, place)
      await card.getByRole('button', { name: answer, exact: true }).click()
      await shell.settle()
      // Recording a second time, as no screen offers, changes nothing either way.
      await shell.dispatch({ type: 'RECORD_REQUEST_EXPENSE', id: 'r1' })
      await shell.dispatch({ type: 'RECORD_REQUEST_EXPENSE', id: 'r1', skip: true })
      for (const viewer of ['owner', 'm-lata', 'owner']) {
        await switchViewer(shell, viewer)
        for (const where of ['thread', 'requests']) {
          const { shown } = await cardIn(shell, where)
          assert.deepEqual(shown.buttons, [], `${viewer} in ${where}: the offer does not come back`)
          assert.equal(/Recorded in Books/.test(shown.text), recorded, `${viewer} in ${where}: "Recorded in Books"`)
          assert.match(shown.text, viewer === 'owner' ? /Approved by you/ : /Approved by owner/)
        }
      }
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    })
  }

  test("a member's requests screen lists only the member's own requests", async () => {
    const cases = [
      { viewer: 'owner', labels: ['Kitchen · R1 · MKH·01', 'Delivery · R2', 'Kitchen · R3 · MKH·03'], head: 'Matka Kulfi House', canFile: false },
      { viewer: 'm-lata', labels: ['Kitchen · R1 · MKH·01'], head: 'Kitchen · Matka Kulfi House', canFile: true },
      { viewer: 'm-suresh', labels: ['Kitchen · R3 · MKH·03'], head: 'Kitchen · Matka Kulfi House', canFile: true },
      { viewer: 'm-ravi', labels: ['Delivery · R2'], head: 'Delivery · Matka Kulfi House', canFile: true },
      { viewer: 'm-anjali', labels: [], head: 'Accounts · Matka Kulfi House', canFile: true },
    ]
    const shell = await openOrderPage(harness, { path: '#/requests' })
    for (const { viewer, labels, head, canFile } of cases) {
      await switchViewer(shell, viewer)
      const screen = shell.page.locator(SCREEN)
      const shown = await screen.locator('.reqcard').evaluateAll((cards) => cards.map((card) => card.querySelector('.lbl').textContent))
      assert.deepEqual(shown, labels, viewer)
      assert.equal(await screen.locator('.shead .biz').textContent(), head, `${viewer}: header label`)
      assert.equal(await screen.getByRole('button', { name: 'New', exact: true }).count(), canFile ? 1 : 0, `${viewer}: "New"`)
      assert.equal(await screen.locator('.empty').count(), labels.length === 0 ? 1 : 0, `${viewer}: empty text`)
      if (labels.length === 0) assert.equal(await screen.locator('.empty').textContent(), 'No requests yet.')
    }
    await shell.context.close()
  })
})
