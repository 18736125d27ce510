import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { closeByScrim, handoffTexts, nextStepLabel, openOrder, openSheet, takeToasts, threadControls } from './orderPage.mjs'

const KEEP = 'Keep the money on record'
const REVERSE = 'Mark as reversed'
const PULL_NOTE = 'Pulling below Billed drops the billed snapshot; kept money stays as an advance.'

async function openMore(shell) {
  await shell.thread.getByRole('button', { name: 'More', exact: true }).click()
  await shell.settle()
  return openSheet(shell.page)
}

async function openPicker(shell) {
  await (await openMore(shell)).getByRole('button', { name: 'Move back' }).click()
  await shell.settle()
  return openSheet(shell.page)
}

async function openReason(shell, stageName) {
  await (await openPicker(shell)).locator('.pill', { hasText: stageName }).click()
  await shell.settle()
  return openSheet(shell.page)
}

async function openCancel(shell) {
  await (await openMore(shell)).getByRole('button', { name: 'Cancel order' }).click()
  await shell.settle()
  return openSheet(shell.page)
}

// The payments block as shown: its label and which pill is the chosen one; null without it.
function paymentsBlock(sheet) {
  return sheet.evaluate((root) => {
    const card = root.querySelector('.card')
    if (!card) return null
    return {
      label: card.querySelector('.lbl')?.textContent,
      pills: [...card.querySelectorAll('.pill')].map((pill) => pill.textContent.trim()),
      chosen: [...card.querySelectorAll('.pill.a')].map((pill) => pill.textContent.trim()),
    }
  })
}

describe('order action sheets', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  test('the More sheet and the stage picker list what an order can go back to', async () => {
    const cases = [
      { order: 'o4', stages: ['New', 'Confirmed', 'Making', 'Ready', 'Delivered'] },
      { order: 'o1', stages: ['New', 'Confirmed'] },
      { order: 'o6', stages: [] },
    ]
    for (const { order, stages } of cases) {
      const shell = await openOrder(harness, order)
      const more = await openMore(shell)
      assert.equal(await shell.page.getByRole('dialog', { name: 'More actions' }).count(), 1)
      assert.deepEqual((await more.getByRole('button').allTextContents()).map((text) => text.trim()), ['Move back', 'Cancel order'])
      await more.getByRole('button', { name: 'Move back' }).click()
      await shell.settle()
      const picker = openSheet(shell.page)
      assert.equal(await shell.page.getByRole('dialog', { name: 'Move back — needs a reason' }).count(), 1, `${order}: the picker replaces the More sheet`)
      assert.deepEqual((await picker.locator('.pill').allTextContents()).map((text) => text.trim()), stages, order)
      assert.equal(await picker.locator('.pill:not(.a)').count(), 0, 'every stage pill carries the accent')
      await shell.context.close()
    }
  })

  test('the payments block shows only for a billed order with money pulled below Billed', async () => {
    const cases = [
      { order: 'o4', target: 'Making', block: '₹4,000 received on this order' },
      { order: 'o4', target: 'Delivered', block: '₹4,000 received on this order' },
      { order: 'o5', target: 'Delivered', block: '₹95,000 received on this order' },
      { order: 'o5', target: 'Billed', block: null },
      { order: 'o2', target: 'New', block: null },
      { order: 'o8', target: 'Ready', block: null },
    ]
    for (const { order, target, block } of cases) {
      const shell = await openOrder(harness, order)
      const sheet = await openReason(shell, target)
      const name = `${order} back to ${target}`
      assert.equal(await shell.page.getByRole('dialog', { name: `Reason for moving back to ${target}` }).count(), 1, name)
      assert.deepEqual(await paymentsBlock(sheet), block && { label: block, pills: [KEEP, REVERSE], chosen: [KEEP] }, name)
      assert.equal((await sheet.textContent()).includes(PULL_NOTE), block !== null, `${name}: the note goes with the block`)
      const reason = sheet.getByPlaceholder('e.g. QC failed, remake batch')
      const confirm = sheet.getByRole('button', { name: 'Move back', exact: true })
      for (const [typed, disabled] of [['', true], ['   ', true], [' \t ', true], ['x', false]]) {
        await reason.fill(typed)
        assert.equal(await confirm.isDisabled(), disabled, `${name}: reason ${JSON.stringify(typed)}`)
      }
      await shell.context.close()
    }
  })

  for (const viewport of [WIDE, NARROW]) {
    test(`a reason and a choice survive the scrim, then move a billed order back at ${viewport.width} px`, async () => {
      const shell = await openOrder(harness, 'o4', { viewport })
      const linesBefore = await handoffTexts(shell.page)
      let sheet = await openReason(shell, 'Making')
      await sheet.getByPlaceholder('e.g. QC failed, remake batch').fill('QC failed — remake')
      await sheet.locator('.pill', { hasText: REVERSE }).click()
      assert.deepEqual((await paymentsBlock(sheet)).chosen, [REVERSE])
      await closeByScrim(shell)
      assert.equal(await shell.page.getByRole('dialog').count(), 0)
      assert.deepEqual(await handoffTexts(shell.page), linesBefore, 'closing by the scrim sends nothing')

      // The reason and choice belong to the thread, so the cancel sheet shows them as well.
      sheet = await openCancel(shell)
      assert.equal(await sheet.getByPlaceholder('Reason', { exact: true }).inputValue(), 'QC failed — remake')
      assert.deepEqual((await paymentsBlock(sheet)).chosen, [REVERSE])
      await closeByScrim(shell)
      sheet = await openReason(shell, 'Making')
      assert.equal(await sheet.getByPlaceholder('e.g. QC failed, remake batch').inputValue(), 'QC failed — remake')
      assert.deepEqual((await paymentsBlock(sheet)).chosen, [REVERSE])

      await sheet.getByRole('button', { name: 'Move back', exact: true }).click()
      await shell.settle()
      assert.equal(await shell.page.getByRole('dialog').count(), 0)
      assert.deepEqual(await handoffTexts(shell.page), [...linesBefore, 'back to Making · QC failed — remake', 'Payments reversed — ₹4,000 returned'])
      assert.deepEqual(await takeToasts(shell), ['Kitchen pinged — Rose kulfi — 240 pcs for the anniversary dinner is ready for them ✕'])
      assert.equal((await threadControls(shell.thread)).steps, 'Stage 3 of 7')
      sheet = await openReason(shell, 'Confirmed')
      assert.equal(await sheet.getByPlaceholder('e.g. QC failed, remake batch').inputValue(), '', 'the reason is emptied once sent')
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    })
  }

  test('moving a billed order back and keeping the money writes no reversal', async () => {
    const shell = await openOrder(harness, 'o4')
    const linesBefore = await handoffTexts(shell.page)
    const sheet = await openReason(shell, 'Delivered')
    await sheet.getByPlaceholder('e.g. QC failed, remake batch').fill('Wrong bill amount')
    await sheet.getByRole('button', { name: 'Move back', exact: true }).click()
    await shell.settle()
    assert.deepEqual(await handoffTexts(shell.page), [...linesBefore, 'back to Delivered · Wrong bill amount'])
    assert.deepEqual(await takeToasts(shell), ['Delivery pinged — Rose kulfi — 240 pcs for the anniversary dinner is ready for them ✕'])
    await shell.thread.getByRole('button', { name: 'Billing and payments' }).click()
    await shell.settle()
    assert.equal(await shell.page.getByRole('dialog', { name: 'Not yet billed', exact: true }).count(), 1, 'the billed snapshot is gone')
    assert.match(await openSheet(shell.page).textContent(), /Advance · Bank · Today\s*− ₹4,000/, 'the kept money now counts as an advance')
    await shell.context.close()
  })

  const CANCELS = [
    { choice: KEEP, lines: ['cancelled · Client moved the date'] },
    { choice: REVERSE, lines: ['cancelled · Client moved the date', 'Payments reversed — ₹22,500 returned'] },
  ]
  for (const { choice, lines } of CANCELS) {
    test(`cancelling an order holding an advance with "${choice}"`, async () => {
      const shell = await openOrder(harness, 'o2')
      const linesBefore = await handoffTexts(shell.page)
      const sheet = await openCancel(shell)
      assert.equal(await shell.page.getByRole('dialog', { name: 'Cancel this order?' }).count(), 1)
      assert.match(await sheet.textContent(), /Reason required, goes on the thread\. Money on record needs a decision first\./)
      assert.deepEqual(await paymentsBlock(sheet), { label: '₹22,500 received on this order', pills: [KEEP, REVERSE], chosen: [KEEP] })
      assert.equal((await sheet.textContent()).includes(PULL_NOTE), false)
      const confirm = sheet.getByRole('button', { name: 'Cancel order', exact: true })
      await sheet.getByPlaceholder('Reason', { exact: true }).fill('   ')
      assert.equal(await confirm.isDisabled(), true)
      await sheet.getByPlaceholder('Reason', { exact: true }).fill('Client moved the date')
      await sheet.locator('.pill', { hasText: choice }).click()
      await confirm.click()
      await shell.settle()
      assert.deepEqual(await handoffTexts(shell.page), [...linesBefore, ...lines])
      assert.deepEqual(await takeToasts(shell), [], 'a cancellation queues no toast')
      assert.deepEqual(await threadControls(shell.thread), { wallet: false, more: false, steps: null, composer: false, track: false, moneyLine: 'Value ₹45,000', stamp: 'Cancelled' })
      assert.match(await shell.thread.locator('.ocard').textContent(), /Cancelled — Client moved the date/)
      await shell.context.close()
    })
  }

  for (const viewport of [WIDE, NARROW]) {
    test(`cancelling the open thread of an order on its way takes its controls away at once at ${viewport.width} px`, async () => {
      const shell = await openOrder(harness, 'o3', { viewport })
      assert.deepEqual(
        { ...(await threadControls(shell.thread)), next: await nextStepLabel(shell.thread) },
        { wallet: true, more: true, steps: 'Stage 4 of 7', composer: true, track: true, moneyLine: 'Value ₹9,000', stamp: 'Ready', next: 'Move to Delivered' },
      )
      const linesBefore = await handoffTexts(shell.page)
      const sheet = await openCancel(shell)
      assert.equal((await sheet.textContent()).includes('Reason required, goes on the thread.'), true)
      assert.equal((await sheet.textContent()).includes('Money on record needs a decision first.'), false, 'no money, no second sentence')
      assert.equal(await paymentsBlock(sheet), null)
      await sheet.getByPlaceholder('Reason', { exact: true }).fill('Canteen closed early')
      await sheet.getByRole('button', { name: 'Cancel order', exact: true }).click()
      await shell.settle()
      assert.deepEqual(
        { ...(await threadControls(shell.thread)), next: await nextStepLabel(shell.thread) },
        { wallet: false, more: false, steps: null, composer: false, track: false, moneyLine: 'Value ₹9,000', stamp: 'Cancelled', next: null },
      )
      assert.deepEqual(await handoffTexts(shell.page), [...linesBefore, 'cancelled · Canteen closed early'])
      assert.equal(await shell.thread.locator('.msgrow').count(), 2, 'the conversation stays')
      assert.deepEqual(shell.errors, [])
      await shell.context.close()
    })
  }
})
