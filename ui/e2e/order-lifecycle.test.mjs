import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { NOW_LABEL, closeByScrim, handoffTexts, nextStepButton, nextStepLabel, openOrder, openSheet, takeToasts, threadControls, timeline } from './orderPage.mjs'

const TITLE = 'Paan kulfi — 150 pcs for a housewarming'
const ping = (team) => `${team} pinged — ${TITLE} is ready for them ✕`
const REF = 'MKH/2026-27/050'

// Two ways to the end: the whole amount in one UPI payment and "Mark paid"; or two
// payments by other methods and the next step once nothing is due.
const ROUTES = [
  { viewport: WIDE, payments: [{ amount: '4800', method: null, line: 'Payment recorded — ₹4,800 UPI' }], finish: 'Mark paid' },
  {
    viewport: NARROW,
    payments: [
      { amount: '1500', method: 'Cash', line: 'Payment recorded — ₹1,500 Cash', stamp: 'Part paid', balance: '₹3,300' },
      { amount: '3300', method: 'Bank', line: 'Payment recorded — ₹3,300 Bank' },
    ],
    finish: 'next step',
  },
]

describe('working an order from New to Paid', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  for (const { viewport, payments, finish } of ROUTES) {
    test(`every step, line and toast, finishing with ${finish} at ${viewport.width} px`, async () => {
      const shell = await openOrder(harness, 'o6', { viewport })
      const { page, thread, settle } = shell
      // Runs one step and checks the lines it added, the toasts it queued and where the order stands.
      const step = async (name, run, { lines, toasts = [], stage }) => {
        const before = await handoffTexts(page)
        await run()
        await settle()
        assert.deepEqual(await handoffTexts(page), [...before, ...lines], `${name}: lines`)
        assert.deepEqual(await takeToasts(shell), toasts, `${name}: toasts`)
        assert.equal((await threadControls(thread)).steps, stage, `${name}: stage strip`)
      }
      const pressNext = async (label) => {
        assert.equal(await nextStepLabel(thread), label)
        await nextStepButton(thread).click()
      }

      assert.deepEqual(await handoffTexts(page), [])
      const lastWho = async () => (await timeline(page)).at(-1).who
      for (const [label, team, stage] of [
        ['Move to Confirmed', 'Kitchen', 2],
        ['Move to Making', 'Kitchen', 3],
        ['Move to Ready', 'Kitchen', 4],
        ['Move to Delivered', 'Delivery', 5],
      ]) {
        await step(label, () => pressNext(label), { lines: [`handed to ${label.slice('Move to '.length)}`], toasts: [ping(team)], stage: `Stage ${stage} of 7` })
        assert.equal(await lastWho(), `Meera · ${NOW_LABEL}`)
      }

      await step('Move to Billed', () => pressNext('Move to Billed'), { lines: [], stage: 'Stage 5 of 7' })
      const sheet = openSheet(page)
      assert.equal(await page.getByRole('dialog', { name: 'Not yet billed', exact: true }).count(), 1, 'the next step opened the billing sheet')
      assert.equal(await sheet.locator('.stamp').textContent(), 'Not billed')
      await sheet.getByRole('button', { name: 'Mark billed', exact: true }).click()
      await sheet.getByPlaceholder('Your bill reference (optional)').fill(REF)
      await step('Mark billed', () => sheet.getByRole('button', { name: 'Snapshot ₹4,800 · Mark billed' }).click(), {
        lines: ['handed to Billed', `Marked billed — ₹4,800 · ref ${REF}`],
        toasts: [ping('Accounts')],
        stage: 'Stage 6 of 7',
      })
      assert.equal(await page.getByRole('dialog', { name: `Bill ${REF}`, exact: true }).count(), 1, 'the sheet stays open, billed')
      assert.equal(await sheet.locator('.stamp').textContent(), 'Awaiting payment')
      assert.equal(await nextStepLabel(thread), 'Payments')

      // Moves that no screen sends while money is due are refused all the same.
      const refusal = ["Can't mark paid — ₹4,800 still due. Record the payment first. ✕"]
      for (const action of [
        { type: 'MOVE_STAGE', orderId: 'o6', toStageId: 'paid' },
        { type: 'SETTLE', orderId: 'o6' },
      ]) {
        await step(action.type, () => shell.dispatch(action), { lines: [], toasts: refusal, stage: 'Stage 6 of 7' })
      }

      for (const { amount, method, line, stamp, balance } of payments) {
        await sheet.getByRole('button', { name: 'Record payment', exact: true }).click()
        const record = sheet.getByRole('button', { name: 'Record payment', exact: true })
        assert.equal(await record.isDisabled(), true, 'nothing typed yet')
        await sheet.getByPlaceholder(/^Amount ₹/).fill(amount)
        if (method) await sheet.locator('select').selectOption(method)
        await step(`record ${amount}`, () => record.click(), { lines: [line], stage: 'Stage 6 of 7' })
        if (stamp) {
          assert.equal(await sheet.locator('.stamp').textContent(), stamp)
          assert.match(await sheet.textContent(), new RegExp(`Balance\\s*${balance}`))
          assert.equal(await nextStepLabel(thread), 'Payments')
        }
      }
      assert.equal(await sheet.locator('.stamp').textContent(), 'Paid')
      assert.match(await sheet.textContent(), /Fully received — move to Paid\? Your call, never automatic\./)
      assert.equal(await nextStepLabel(thread), 'Move to Paid', 'settling is never automatic')

      if (finish === 'Mark paid') {
        await step('Mark paid', () => sheet.getByRole('button', { name: 'Mark paid', exact: true }).click(), {
          lines: ['handed to Paid'],
          toasts: [ping('Accounts')],
          stage: 'Stage 7 of 7',
        })
        assert.equal(await page.getByRole('dialog').count(), 0, '"Mark paid" closes the sheet')
      } else {
        await closeByScrim(shell)
        await step('Move to Paid', () => pressNext('Move to Paid'), { lines: ['handed to Paid'], toasts: [ping('Accounts')], stage: 'Stage 7 of 7' })
      }
      assert.equal(await nextStepLabel(thread), null, 'nothing after the last stage')
      assert.equal(await thread.locator('.tb .stamp').textContent(), 'Paid')
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    })
  }
})
