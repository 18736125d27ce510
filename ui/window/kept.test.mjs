// A business kept from the picker in the real window: what is done in it is there again
// after the window is closed, and after the host is killed outright once the host has
// answered for it.
import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { dispatchAll, keepCopyFromPicker, keptSoFar, sendInThread } from './keptBusiness.mjs'
import { startWindowDriver } from './windowDriver.mjs'

// Markup and a right-to-left override, to come back as text.
const FIRST = 'Kept across a restart: <b>dry ice</b> \u202Eevig'
const SECOND = 'Kept across a crash ✓'
const RENAMED = { name: 'Matka Kulfi — Corner <b>₹</b>', city: '' }

async function threadText(window, id, orderId) {
  await window.open({ business: id, route: `/order/${orderId}` })
  return window.text('.thread')
}

describe('a kept business in the real window', { timeout: 240_000 }, () => {
  let driver
  before(async () => {
    driver = await startWindowDriver()
  })
  after(() => driver?.stop())

  test('keeping a copy, closing, starting again and being killed lose nothing the host answered for', async () => {
    const dataDir = driver.scratch.freshDataDir()
    let id
    const first = await driver.openWindow({ dataDir })
    try {
      id = await keepCopyFromPicker(first)
      await sendInThread(first, id, 'o1', FIRST)
      await keptSoFar(first, id)
    } finally {
      await first.close()
    }

    const second = await driver.openWindow({ dataDir })
    try {
      assert.equal(await second.evaluate(() => location.search), `?business=${id}`, 'the next start did not open the kept business')
      assert.ok((await threadText(second, id, 'o1')).includes(FIRST), 'the message sent before the close is gone')
      await sendInThread(second, id, 'o2', SECOND)
      await dispatchAll(second, [
        { type: 'BUSINESS_RENAME', name: RENAMED.name },
        { type: 'BUSINESS_CITY', city: RENAMED.city },
      ])
      let count = 0
      for (const until = Date.now() + 10_000; count < 4 && Date.now() < until; ) count = await keptSoFar(second, id)
      assert.ok(count >= 4, `the host kept ${count} actions`)
      await driver.killHost()
    } finally {
      await second.close().catch(() => undefined)
    }

    const third = await driver.openWindow({ dataDir })
    try {
      assert.ok((await threadText(third, id, 'o2')).includes(SECOND), 'the message the host answered for before the kill is gone')
      assert.ok((await threadText(third, id, 'o1')).includes(FIRST), 'the message from before the close is gone')
      const listed = await third.evaluate(() => window.ondaroHost.invoke('keep_list'))
      assert.deepEqual(
        listed.map(({ id, name, city }) => ({ id, name, city })),
        [{ id, ...RENAMED }],
        'the picker lists the business by the name it was kept with',
      )
      await third.click('.shead .biz')
      await third.waitFor(() => document.querySelector('.sheet .bizrow.on'), [], 'the picker did not open')
      assert.equal(await third.evaluate(() => document.querySelector('.sheet .bizrow.on strong').textContent), RENAMED.name)
    } finally {
      await third.close()
    }
  })
})
