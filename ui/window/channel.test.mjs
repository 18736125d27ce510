import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { serveForeignPage } from './foreignPage.mjs'
import { startWindowDriver } from './windowDriver.mjs'

// Each call's answer or error, as the page sees them.
function callHost(calls) {
  return calls.reduce(
    (previous, [name, args]) =>
      previous.then(async (outcomes) => {
        try {
          return [...outcomes, { ok: await window.ondaroHost.invoke(name, args) }]
        } catch (error) {
          return [...outcomes, { error }]
        }
      }),
    Promise.resolve([]),
  )
}

// What a page gets when it posts a call to the host's channel itself.
function postToChannel(message) {
  const channel = window.webkit?.messageHandlers?.ondaro
  if (!channel) return { channel: 'absent', host: typeof window.ondaroHost }
  return channel.postMessage(message).then(
    (reply) => ({ channel: 'answered', reply, host: typeof window.ondaroHost }),
    (error) => ({ channel: 'refused', error: error.message, host: typeof window.ondaroHost }),
  )
}

describe('the command channel of the real window', { timeout: 120_000 }, () => {
  let driver
  let foreign
  before(async () => {
    driver = await startWindowDriver()
    foreign = await serveForeignPage()
  })
  after(async () => {
    await foreign?.close()
    await driver?.stop()
  })

  test('the application’s page reaches the kept-business commands of its data folder', async () => {
    const window = await driver.openWindow()
    try {
      const [empty, created, unknown] = await window.evaluate(callHost, [
        ['keep_list', {}],
        ['keep_create', { name: 'Window Kulfi', city: 'Pune', snapshot: btoa('{"s":0}') }],
        ['keep_nothing', {}],
      ])
      assert.deepEqual(empty, { ok: [] }, 'a fresh data folder lists a business')
      assert.match(created.ok?.id ?? '', /^[0-9a-f]+$/, `keep_create answered ${JSON.stringify(created)}`)
      assert.deepEqual(unknown, { error: 'unknown command `keep_nothing`' })
      const [listed] = await window.evaluate(callHost, [['keep_list', {}]])
      assert.deepEqual(listed, { ok: [{ id: created.ok.id, name: 'Window Kulfi', city: 'Pune' }] })
    } finally {
      await window.close()
    }
  })

  test('a page of another origin gets no host object, and its own calls are refused', async () => {
    const window = await driver.openWindow()
    try {
      const call = JSON.stringify({ cmd: 'keep_list', args: {} })
      await window.goto(foreign.url)
      assert.equal(await window.evaluate(() => location.origin), new URL(foreign.url).origin)
      assert.deepEqual(await window.evaluate(postToChannel, call), {
        channel: 'refused',
        error: JSON.stringify('command `keep_list` is not allowed for this window and origin'),
        host: 'undefined',
      })
      // Back on the application's own origin, the same window may call again.
      await window.open({ demo: 'kulfi' })
      assert.deepEqual(await window.evaluate(postToChannel, call), { channel: 'answered', reply: '[]', host: 'object' })
    } finally {
      await window.close()
    }
  })
})
