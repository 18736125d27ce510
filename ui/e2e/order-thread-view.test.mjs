import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { handoffTexts, kulfi, nextStepLabel, openOrder, switchViewer, threadControls, timeline } from './orderPage.mjs'

// Stored system lines and how the thread shows them.
const HANDOFFS = [
  { kind: 'stage', stored: 'Moved to Ready', shown: 'handed to Ready' },
  { kind: 'stage', stored: 'Moved back to Making — QC failed — remake', shown: 'back to Making · QC failed — remake' },
  { kind: 'stage', stored: 'Moved back to Making', shown: 'Moved back to Making' },
  { kind: 'stage', stored: 'Moved back to Making — Moved to Ready too soon', shown: 'back to Making · Moved to Ready too soon' },
  { kind: 'stage', stored: 'Order cancelled — Client postponed — new date soon', shown: 'cancelled · Client postponed — new date soon' },
  { kind: 'stage', stored: 'Order cancelled — Moved to Ready by mistake', shown: 'cancelled · Moved to Ready by mistake' },
  { kind: 'stage', stored: 'Order created', shown: 'Order created' },
  { kind: 'stage', stored: 'Request R9 approved', shown: 'Request R9 approved' },
  { kind: 'money', stored: 'Marked billed — ₹24,000 · ref MKH/2026-27/050', shown: 'Marked billed — ₹24,000 · ref MKH/2026-27/050' },
  { kind: 'money', stored: 'Payments reversed — ₹4,000 returned', shown: 'Payments reversed — ₹4,000 returned' },
]

// o1 gains the owner's photo, an owner's text at the instant r1 was filed, and a
// month-old message stored last; o8's thread becomes the table of stored lines above.
function fixture() {
  const data = kulfi()
  const o1 = data.orders.find((order) => order.id === 'o1')
  o1.messages.push(
    { kind: 'photo', author: 'Meera', at: '-5h', text: 'Matka sizes for the chef' },
    { kind: 'text', author: 'Meera', at: '-3h', text: 'Chef says 11 am sharp.' },
    { kind: 'text', author: 'Suresh', at: '-30d', text: "Last year's hotel order used the small matkas too." },
  )
  const o8 = data.orders.find((order) => order.id === 'o8')
  o8.messages = HANDOFFS.map(({ kind, stored }, index) => ({ kind, author: 'Meera', at: `-${HANDOFFS.length - index}d`, text: stored }))
  return data
}

// One line per timeline entry, to compare the order of what is shown.
const line = (entry) => `${entry.kind} ${entry.kind === 'request' ? entry.label : entry.text}`

describe('order thread', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  // An open order stands alone and steps back, except on a wide window, beside the
  // owner's inbox or the member's queue.
  const PLACES = [
    { viewer: 'owner', viewport: WIDE, screen: 'OwnerHome', back: false },
    { viewer: 'm-suresh', viewport: WIDE, screen: 'MemberQueue', back: false },
    { viewer: 'owner', viewport: NARROW, screen: 'OrderThread', back: true },
    { viewer: 'm-suresh', viewport: NARROW, screen: 'OrderThread', back: true },
  ]
  for (const { viewer, viewport, screen, back } of PLACES) {
    test(`${viewer} at ${viewport.width} px finds the thread in ${screen}`, async () => {
      const shell = await openOrder(harness, 'o4', { viewport, viewer })
      assert.deepEqual(
        {
          screen: await shell.page.locator('main.content').getAttribute('data-screen'),
          back: (await shell.thread.locator('.tb').getByRole('button', { name: 'Back', exact: true }).count()) === 1,
        },
        { screen, back },
      )
      await shell.context.close()
    })
  }

  for (const viewport of [WIDE, NARROW]) {
    const at = `at ${viewport.width} px`

    test(`what each persona sees of a billed order ${at}`, async () => {
      const shell = await openOrder(harness, 'o4', { viewport })
      const moneyLines = ['Marked billed — ₹7,200 · ref MKH/2026-27/041', 'Payment recorded — ₹4,000 Bank']
      const stageLines = ['handed to Delivered', 'handed to Billed']
      const personas = [
        { viewer: 'owner', money: true, wallet: true, more: true, next: 'Payments' },
        { viewer: 'm-suresh', money: false, wallet: false, more: false, next: null },
        { viewer: 'm-ravi', money: true, wallet: true, more: false, next: null },
        { viewer: 'm-anjali', money: true, wallet: true, more: false, next: 'Payments' },
      ]
      for (const { viewer, money, wallet, more, next } of personas) {
        await switchViewer(shell, viewer)
        const controls = await threadControls(shell.thread)
        assert.deepEqual(await handoffTexts(shell.page), money ? [...stageLines, ...moneyLines] : stageLines, `${viewer}: hand-off lines`)
        assert.equal(await shell.thread.locator('.handoff.money').count(), money ? moneyLines.length : 0, `${viewer}: money lines`)
        assert.deepEqual(
          { wallet: controls.wallet, more: controls.more, moneyLine: controls.moneyLine, next: await nextStepLabel(shell.thread) },
          { wallet, more, moneyLine: money ? 'Value ₹7,200' : null, next },
          viewer,
        )
        assert.equal(controls.steps, 'Stage 6 of 7')
        assert.equal(await shell.thread.locator('.tb h1').textContent(), 'MKH·04 · Hotel Sahyadri Grand')
        assert.equal(await shell.thread.locator('.tb .sub').textContent(), 'Kitchen · Delivery · Accounts · You')
      }
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    })

    test(`bubbles, client notes and photos, in time order, as owner and as a member ${at}`, async () => {
      const shell = await openOrder(harness, 'o1', { viewport, dataset: fixture() })
      const expected = (asOwner) => [
        { kind: 'bubble', who: 'Suresh', own: !asOwner, note: false, photo: null, text: "Last year's hotel order used the small matkas too." },
        { kind: 'bubble', who: 'Meera', own: asOwner, note: true, photo: null, text: 'Chef wants 200 malai and 120 kesar pista in the small matkas, at the hotel by 11 am Sunday. Less sugar in the malai, please.' },
        { kind: 'handoff', text: 'handed to Confirmed' },
        { kind: 'bubble', who: 'Suresh', own: !asOwner, note: false, photo: '📷 photo', text: 'Sample matka of kesar pista for the chef — less sugar as asked.' },
        { kind: 'handoff', text: 'handed to Making' },
        { kind: 'bubble', who: 'Meera', own: asOwner, note: false, photo: '📷 photo', text: 'Matka sizes for the chef' },
        { kind: 'bubble', who: 'Lata', own: false, note: false, photo: null, text: "Dry ice is nearly out. We need 4 slabs before tonight's batch or the matkas won't set — raising a request now." },
        { kind: 'bubble', who: 'Meera', own: asOwner, note: true, photo: null, text: 'Chef says 11 am sharp.' },
        { kind: 'request', label: 'Kitchen · R1' },
      ]
      for (const [viewer, asOwner] of [['owner', true], ['m-suresh', false]]) {
        await switchViewer(shell, viewer)
        const shown = await timeline(shell.page)
        assert.deepEqual(shown.map(line), expected(asOwner).map(line), `${viewer}: order of entries`)
        for (const [index, entry] of expected(asOwner).entries()) {
          if (entry.kind !== 'bubble') continue
          const bubble = shown[index]
          const metaWho = entry.own ? 'You' : entry.who
          assert.deepEqual(
            { own: bubble.own, ownBubble: bubble.ownBubble, note: bubble.note, label: bubble.label, photo: bubble.photo },
            { own: entry.own, ownBubble: entry.own, note: entry.note, label: entry.note ? 'Client note' : null, photo: entry.photo },
            `${viewer}: ${entry.who}'s "${entry.text.slice(0, 20)}…"`,
          )
          assert.ok(bubble.meta.startsWith(`${metaWho} · `), `${viewer}: meta "${bubble.meta}" names ${metaWho}`)
        }
        assert.equal(shown.at(-1).compact, true, 'the request card is the compact one')
      }
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    })

    test(`stored system lines in their short form ${at}`, async () => {
      const shell = await openOrder(harness, 'o8', { viewport, dataset: fixture() })
      const shown = await timeline(shell.page)
      assert.deepEqual(
        shown.map(({ kind, text }) => ({ kind, text })),
        HANDOFFS.map(({ kind, shown: text }) => ({ kind: kind === 'money' ? 'money' : 'handoff', text })),
      )
      for (const entry of shown) assert.match(entry.who, /^Meera · \S/, 'a hand-off line names its author, never "You"')
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    })

    test(`a cancelled order keeps its timeline and money line and offers nothing ${at}`, async () => {
      const shell = await openOrder(harness, 'o7', { viewport })
      for (const [viewer, moneyLine] of [['owner', 'Value ₹9,000'], ['m-ravi', 'Value ₹9,000'], ['m-suresh', null]]) {
        await switchViewer(shell, viewer)
        const controls = await threadControls(shell.thread)
        assert.deepEqual(
          { ...controls, next: await nextStepLabel(shell.thread) },
          { wallet: false, more: false, steps: null, composer: false, track: false, moneyLine, stamp: 'Cancelled', next: null },
          viewer,
        )
        assert.deepEqual(await handoffTexts(shell.page), ['cancelled · Canteen shut for the holiday week, sports day postponed'])
        assert.match(await shell.thread.locator('.ocard').textContent(), /Cancelled — Canteen shut for the holiday week, sports day postponed/)
      }
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    })
  }
})
