// A day's work in a kept business, done in the real window, is all there after the
// window is closed and Ondaro started again: the whole state, and every screen as the
// owner and as each member sees it.
import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { dispatchAll, keepCopyFromPicker, keptSoFar, sendInThread } from './keptBusiness.mjs'
import { PARAMETER_SETS, picture, VIEW_NAMES } from './viewPicture.mjs'
import { startWindowDriver } from './windowDriver.mjs'

// Views that tell the time read the clock as they are drawn: both pictures are taken at
// this instant.
const PICTURE_CLOCK = Date.parse('2026-12-18T10:30:00+05:30')

const MESSAGE = 'Matkas sealed — <i>dry ice</i> packed \u202Eevig'

// The order goes from New to Paid with a payment, a member files a request, the owner
// approves the dry ice and books it as an expense, and the workflow changes.
const WORK = [
  { type: 'MOVE_STAGE', orderId: 'o6', toStageId: 'confirmed' },
  { type: 'MOVE_STAGE', orderId: 'o6', toStageId: 'making' },
  { type: 'MOVE_STAGE', orderId: 'o6', toStageId: 'ready' },
  { type: 'MOVE_STAGE', orderId: 'o6', toStageId: 'delivered' },
  { type: 'MARK_BILLED', orderId: 'o6', billRef: 'MKH/2026-27/050' },
  { type: 'RECORD_PAYMENT', orderId: 'o6', amountPaise: 480000, method: 'UPI' },
  { type: 'MOVE_STAGE', orderId: 'o6', toStageId: 'paid' },
  { type: 'SEND_CHANNEL', teamId: 'kitchen', text: 'Housewarming order paid in full ✓' },
  { type: 'SET_VIEWER', id: 'm-lata' },
  { type: 'ADD_REQUEST', text: 'Extra matkas — 20 pcs', detail: 'For the next caterer order', amountPaise: 90000, urgent: true, orderId: 'o6' },
  { type: 'SET_VIEWER', id: 'owner' },
  { type: 'RESOLVE_REQUEST', id: 'r1', approve: true },
  { type: 'RECORD_REQUEST_EXPENSE', id: 'r1' },
  { type: 'STAGE_ADD', name: 'Packed', afterId: 'ready' },
  { type: 'STAGE_RENAME', id: 'confirmed', name: 'Confirmed <b>✓</b>' },
]

describe('a day of work in a kept business', { timeout: 240_000 }, () => {
  let driver
  before(async () => {
    driver = await startWindowDriver()
  })
  after(() => driver?.stop())

  test('is all there, on every screen for every persona, after a close and a new start', async () => {
    const dataDir = driver.scratch.freshDataDir()
    let id
    let before
    const first = await driver.openWindow({ dataDir })
    try {
      id = await keepCopyFromPicker(first)
      await sendInThread(first, id, 'o6', MESSAGE)
      await dispatchAll(first, WORK)
      // Away from the thread, whose drawing marks it seen.
      await first.open({ business: id, route: '/' })
      before = await picture(first, VIEW_NAMES, PARAMETER_SETS, PICTURE_CLOCK)
      const kept = await keptSoFar(first, id)
      assert.ok(kept >= WORK.length + 1, `the host holds ${kept} actions`)
    } finally {
      await first.close()
    }
    const billed = JSON.stringify(before.views.owner)
    assert.ok(billed.includes('Bill MKH/2026-27/050'), 'the order was not billed')
    assert.ok(billed.includes('Packed'), 'the workflow did not change')

    const second = await driver.openWindow({ dataDir })
    try {
      assert.equal(await second.evaluate(() => location.search), `?business=${id}`, 'the next start did not open the kept business')
      const drawn = await second.evaluate(() => [...document.querySelectorAll('nav[aria-label="Main"] a')].map((link) => link.textContent))
      assert.ok(drawn.some((text) => text.includes('Business')), `a kept business's navigation lists only ${drawn.join(', ')}`)
      const after = await picture(second, VIEW_NAMES, PARAMETER_SETS, PICTURE_CLOCK)
      assert.equal(after.state, before.state, 'the state read back is not the state left')
      assert.deepEqual(Object.keys(after.views), Object.keys(before.views))
      for (const persona of Object.keys(before.views)) {
        for (const [set, views] of before.views[persona].entries()) {
          for (const name of VIEW_NAMES) {
            assert.deepEqual(after.views[persona][set][name], views[name], `the view ${name} as ${persona} (parameters ${set}) differs`)
          }
        }
      }
      assert.equal(await second.evaluate(() => document.querySelector('.switcher .lbl').textContent), 'Viewing as', 'a kept business is called a demo')
      const thread = await second.open({ business: id, route: '/order/o6' }).then(() => second.text('.thread'))
      assert.ok(thread.includes(MESSAGE), 'the message typed before the close is not in the thread')
    } finally {
      await second.close()
    }
  })
})
