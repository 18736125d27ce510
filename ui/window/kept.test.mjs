// A business kept from the picker in the real window: what is done in it is there again
// after the window is closed, and after the host is killed outright once the host has
// answered for it.
import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { keepCopyFromPicker, keptSoFar } from './keptBusiness.mjs'
import { startWindowDriver } from './windowDriver.mjs'

// Markup and a right-to-left override, to come back as text.
const FIRST = 'Kept across a restart: <b>dry ice</b> \u202Eevig'
const SECOND = 'Kept across a crash ✓'

async function sendInThread(window, orderId, text) {
  await window.open({ business: window.businessId, route: `/order/${orderId}` })
  await window.type('.thread .composer .inp', text)
  await window.click('.thread .composer .send')
  await window.waitFor((sent) => document.querySelector('.thread').textContent.includes(sent), [text], `"${text}" did not reach the thread`)
}

async function threadText(window, orderId) {
  await window.open({ business: window.businessId, route: `/order/${orderId}` })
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
      first.businessId = id
      await sendInThread(first, 'o1', FIRST)
      await keptSoFar(first, id)
    } finally {
      await first.close()
    }

    const second = await driver.openWindow({ dataDir })
    second.businessId = id
    try {
      assert.equal(await second.evaluate(() => location.search), `?business=${id}`, 'the next start did not open the kept business')
      assert.ok((await threadText(second, 'o1')).includes(FIRST), 'the message sent before the close is gone')
      await sendInThread(second, 'o2', SECOND)
      const count = await keptSoFar(second, id)
      assert.ok(count >= 2, `the host kept ${count} actions`)
      await driver.killHost()
    } finally {
      await second.close().catch(() => undefined)
    }

    const third = await driver.openWindow({ dataDir })
    third.businessId = id
    try {
      assert.ok((await threadText(third, 'o2')).includes(SECOND), 'the message the host answered for before the kill is gone')
      assert.ok((await threadText(third, 'o1')).includes(FIRST), 'the message from before the close is gone')
      const listed = await third.evaluate(() => window.ondaroHost.invoke('keep_list'))
      assert.deepEqual(
        listed.map(({ id, name, city }) => ({ id, name, city })),
        [{ id, name: 'Matka Kulfi House', city: 'Pune' }],
      )
    } finally {
      await third.close()
    }
  })
})
