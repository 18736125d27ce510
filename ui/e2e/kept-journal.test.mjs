// The page's side of a kept business against a host scripted by the test: what the page
// hands over, in which batches, with which snapshot, and what it says and does while the
// host refuses. The real host is tested in the real window (ui/window/).
import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'

const ID = '0123456789abcdef0123456789abcdef'
const REFUSAL = 'the actions were not kept: disk I/O error'

// Runs in the page before its own code: a host that keeps what it is handed in
// `window.scriptedHost.batches`, answers only when the test releases it if `hold` is
// set, and refuses with `refuse` while that is set.
function installScriptedHost({ id, journal }) {
  const host = { batches: [], hold: false, refuse: null, waiting: [], count: journal.length }
  host.release = () => {
    for (const answer of host.waiting.splice(0)) answer()
  }
  window.scriptedHost = host
  window.ondaroProbe = {}
  window.ondaroHost = {
    async invoke(name, args = {}) {
      switch (name) {
        case 'keep_list':
          return [{ id, name: 'Matka Kulfi House', city: 'Pune' }]
        case 'keep_open':
          return { name: 'Matka Kulfi House', city: 'Pune', snapshotAt: `/kept/${id}/snapshot`, journal, count: journal.length }
        case 'keep_append': {
          if (host.hold) await new Promise((resolve) => host.waiting.push(resolve))
          if (host.refuse) throw host.refuse
          host.batches.push({ entries: args.entries, snapshot: args.snapshot ?? null, label: 'name' in args ? { name: args.name, city: args.city } : null })
          host.count += args.entries.length
          return { count: host.count }
        }
        default:
          return null
      }
    },
  }
}

const message = (text) => ({ type: 'SEND_CHANNEL', teamId: 'kitchen', text })
const handedTexts = (batches) => batches.map((batch) => batch.entries.map((entry) => JSON.parse(entry).action.text))

describe('a kept business’s journal on the page', () => {
  let harness
  let snapshot
  before(async () => {
    harness = await startPage()
    // The business kept is the sample as the core writes it.
    const context = await harness.browser.newContext()
    await context.addInitScript(() => {
      window.ondaroProbe = {}
    })
    const page = await context.newPage()
    await page.goto(new URL('?demo=kulfi', harness.baseUrl).href)
    await page.locator('.shell').waitFor()
    snapshot = await page.evaluate(() => window.ondaroProbe.store.save())
    await context.close()
  })
  after(() => harness.close())

  // The host hands the snapshot over as bytes at the address keep_open gives.
  async function openKept(journal = [], kept = snapshot) {
    const context = await harness.browser.newContext({ viewport: { width: 1280, height: 860 } })
    await context.addInitScript(installScriptedHost, { id: ID, journal })
    await context.route(`**/kept/${ID}/snapshot`, (route) =>
      route.fulfill({ body: Buffer.from(kept, 'base64'), contentType: 'application/octet-stream' }),
    )
    const page = await context.newPage()
    await page.goto(new URL(`?business=${ID}`, harness.baseUrl).href)
    await page.locator('.shell').waitFor()
    const dispatch = (actions) =>
      page.evaluate((list) => list.map((action) => window.ondaroProbe.store.dispatch(action)), actions)
    const host = () => page.evaluate(() => ({ batches: window.scriptedHost.batches, waiting: window.scriptedHost.waiting.length }))
    return { page, context, dispatch, host }
  }

  test('hands over every change once, in order, what came while a batch was on its way going with the next', async () => {
    const { page, context, dispatch, host } = await openKept()
    try {
      await page.evaluate(() => {
        window.scriptedHost.hold = true
      })
      assert.deepEqual(await dispatch([message('one'), message('two')]), [true, true])
      await page.waitForFunction(() => window.scriptedHost.waiting.length === 1)
      assert.deepEqual(await dispatch([message('three'), { type: 'SET_VIEWER', id: 'nobody' }, message('four')]), [true, false, true])
      await page.evaluate(() => {
        window.scriptedHost.hold = false
        window.scriptedHost.release()
      })
      await page.waitForFunction(() => window.scriptedHost.batches.length === 2)
      const { batches } = await host()
      assert.deepEqual(handedTexts(batches), [['one', 'two'], ['three', 'four']], 'an action that changed nothing is not kept')
      const clocks = batches.flatMap((batch) => batch.entries.map((entry) => JSON.parse(entry).at))
      assert.ok(clocks.every((at) => Number.isInteger(at) && at > 0), `the clocks kept: ${clocks}`)
      assert.ok(batches.every((batch) => batch.snapshot === null), 'a snapshot went with a short journal')
    } finally {
      await context.close()
    }
  })

  test('says why while the host refuses, keeps what waits in order, and tries again until it is kept', async () => {
    const { page, context, dispatch, host } = await openKept()
    try {
      await page.evaluate((refusal) => {
        window.scriptedHost.refuse = refusal
        window.scriptedHost.hold = true
      }, REFUSAL)
      await dispatch([message('first')])
      await page.waitForFunction(() => window.scriptedHost.waiting.length === 1)
      // These come while the first batch is on its way, to be refused.
      await dispatch([message('second'), message('third')])
      await page.evaluate(() => {
        window.scriptedHost.hold = false
        window.scriptedHost.release()
      })
      const line = page.locator('.keptfail')
      await line.waitFor()
      assert.equal(await line.textContent(), `Changes are not being saved: ${REFUSAL}`)
      await dispatch([message('fourth')])
      // Still refused after a retry: the line stays, nothing is reported kept.
      await page.waitForTimeout(2500)
      assert.equal(await line.count(), 1)
      assert.deepEqual((await host()).batches, [])
      await page.evaluate(() => {
        window.scriptedHost.refuse = null
      })
      await line.waitFor({ state: 'detached', timeout: 10_000 })
      await page.waitForFunction(() => window.scriptedHost.batches.flatMap((batch) => batch.entries).length === 4)
      assert.deepEqual(handedTexts((await host()).batches).flat(), ['first', 'second', 'third', 'fourth'])
    } finally {
      await context.close()
    }
  })

  test('names the business anew with the batch that renamed it, and only with that one', async () => {
    const { page, context, dispatch, host } = await openKept()
    try {
      await dispatch([message('before')])
      await page.waitForFunction(() => window.scriptedHost.batches.length === 1)
      await dispatch([
        { type: 'BUSINESS_RENAME', name: 'Matka Kulfi — Corner' },
        { type: 'BUSINESS_CITY', city: '' },
      ])
      await page.waitForFunction(() => window.scriptedHost.batches.length === 2)
      await dispatch([message('after')])
      await page.waitForFunction(() => window.scriptedHost.batches.length === 3)
      assert.deepEqual(
        (await host()).batches.map((batch) => batch.label),
        [null, { name: 'Matka Kulfi — Corner', city: '' }, null],
      )
    } finally {
      await context.close()
    }
  })

  test('sends the state as a snapshot with the batch that takes the journal past 2,000 since the last', async () => {
    // A journal of actions that decode and change nothing, 1,998 of them.
    const journal = Array.from({ length: 1998 }, (_, i) => JSON.stringify({ action: { type: 'DISMISS_TOAST' }, at: 1_797_000_000_000 + i }))
    const { page, context, dispatch, host } = await openKept(journal)
    try {
      await dispatch([message('1,999th')])
      await page.waitForFunction(() => window.scriptedHost.batches.length === 1)
      await dispatch([message('2,000th'), message('2,001st')])
      await page.waitForFunction(() => window.scriptedHost.batches.length === 2)
      await dispatch([message('after the snapshot')])
      await page.waitForFunction(() => window.scriptedHost.batches.length === 3)
      const saved = await page.evaluate(() => window.ondaroProbe.store.save())
      const { batches } = await host()
      assert.deepEqual(
        batches.map((batch) => batch.snapshot !== null),
        [false, true, false],
        'the snapshot did not go with the batch that reached 2,000',
      )
      assert.notEqual(batches[1].snapshot, saved)
      const reopened = await openKept([], batches[1].snapshot)
      try {
        const timeline = await reopened.page.evaluate(() => window.ondaroProbe.store.view('channelTimeline', { teamId: 'kitchen' }))
        const shown = JSON.stringify(timeline.entries)
        assert.ok(shown.includes('2,000th') && shown.includes('2,001st'), 'the snapshot is not the state after its batch')
        assert.ok(!shown.includes('after the snapshot'), 'the snapshot holds an action of a later batch')
      } finally {
        await reopened.context.close()
      }
    } finally {
      await context.close()
    }
  })
})
