import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { readFileSync } from 'node:fs'
import { waitUntil, withDeadline } from './deadline.mjs'
import { startWindowDriver } from './windowDriver.mjs'

const tiffin = JSON.parse(readFileSync(new URL('../../demos/tiffin.json', import.meta.url), 'utf8'))

describe('starting the real window under WebDriver', { timeout: 120_000 }, () => {
  let driver
  before(async () => {
    driver = await startWindowDriver()
  })
  after(() => driver?.stop())

  test('without --automation no session can take the window, and the host does not stay', async () => {
    // A window that opens all the same is closed, so the tests after this one still get theirs.
    const opened = driver.openWindow({ automation: false }).then(async (window) => {
      await window.close()
      return window
    })
    await assert.rejects(opened, /Failed to match capabilities/)
    await waitUntil(() => driver.runningHosts().length === 0, {
      timeout: 10_000,
      message: () => `a host refused to WebDriver still runs: ${JSON.stringify(driver.runningHosts())}`,
    })
  })

  test('the session drives the one window and cannot open another', async () => {
    const window = await driver.openWindow()
    try {
      for (const kind of ['window', 'tab']) {
        await assert.rejects(
          withDeadline(window.session.switchTo().newWindow(kind), 20_000, `asking for a new ${kind}`),
          (error) => !/no answer within/.test(error.message),
          `a new ${kind} opened`,
        )
      }
      assert.equal((await window.session.getAllWindowHandles()).length, 1)
      assert.equal(await window.evaluate(() => document.querySelectorAll('.shell').length), 1)
    } finally {
      await window.close()
    }
  })

  test('--demo chooses the sample the window opens on', async () => {
    const window = await driver.openWindow({ args: ['--demo', 'tiffin'] })
    try {
      const opened = await window.evaluate(() => ({ search: location.search, shell: document.querySelector('.shell').textContent }))
      assert.equal(opened.search, '?demo=tiffin')
      assert.ok(opened.shell.includes(tiffin.business.name), `the shell does not name ${tiffin.business.name}`)
    } finally {
      await window.close()
    }
  })

  test('--data-dir holds what the window keeps, and the next start there opens the business last open', async () => {
    const dataDir = driver.scratch.freshDataDir()
    const first = await driver.openWindow({ dataDir })
    let id
    try {
      id = await first.evaluate(async () => {
        const { id } = await window.ondaroHost.invoke('keep_create', { name: 'Kept Kulfi', city: 'Pune', snapshot: btoa('{"s":0}') })
        await window.ondaroHost.invoke('keep_open', { id })
        return id
      })
    } finally {
      await first.close()
    }
    const second = await driver.openWindow({ dataDir })
    try {
      assert.equal(await second.evaluate(() => location.search), `?business=${id}`)
      await second.open({ business: id, route: '/books' })
      assert.deepEqual(await second.evaluate(() => [location.search, location.hash]), [`?business=${id}`, '#/books'])
      const listed = await second.evaluate(() => window.ondaroHost.invoke('keep_list'))
      assert.deepEqual(listed.map((business) => business.id), [id])
    } finally {
      await second.close()
    }
    const other = await driver.openWindow()
    try {
      assert.deepEqual(await other.evaluate(() => window.ondaroHost.invoke('keep_list')), [], 'a fresh window shares a data folder')
    } finally {
      await other.close()
    }
  })
})
