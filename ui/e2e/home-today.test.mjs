import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { digestSections, openHome, pickMode } from './homePage.mjs'
import { kulfi } from './orderPage.mjs'
import { NARROW, WIDE } from './shellPage.mjs'

// Local times in India, where the page runs: the clock stands at 10:00 am on 12 Mar 2026.
const at = (time) => Date.parse(`${time}+05:30`)

function businessWithDues() {
  const data = kulfi()
  const dues = { o1: '2026-03-12T09:00', o2: '2026-03-11T23:00', o3: '2026-03-13T09:00', o4: '2026-03-10T18:00', o5: '2026-03-01T18:00', o6: '2026-03-20T18:00', o8: '2026-03-19T18:00' }
  for (const order of data.orders) order.due = dues[order.id] ?? order.due
  return data
}

async function dueRows(shell) {
  const due = (await digestSections(shell.page)).find((section) => section.title === 'Due today')
  return due.empty ?? due.rows.map((row) => `${row.code} ${row.meta}`)
}

// The digest reads the clock when it is drawn: coming back to it draws it again.
async function redrawAt(shell, time) {
  await shell.page.clock.setSystemTime(at(time))
  await pickMode(shell, 'Orders')
  await pickMode(shell, 'Today')
}

describe('the today digest', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  test('due today against overdue by the clock at each draw', async () => {
    const shell = await openHome(harness, { dataset: businessWithDues() })
    await pickMode(shell, 'Today')
    const cases = [
      ['2026-03-12T10:00', ['MKH·04 overdue · 10 Mar', 'MKH·02 overdue · Yesterday', 'MKH·01 due Today']],
      ['2026-03-12T09:00', ['MKH·04 overdue · 10 Mar', 'MKH·02 overdue · Yesterday', 'MKH·01 due Today']],
      ['2026-03-12T15:00', ['MKH·04 overdue · 10 Mar', 'MKH·02 overdue · Yesterday', 'MKH·01 due Today']],
      ['2026-03-12T23:00', ['MKH·04 overdue · 10 Mar', 'MKH·02 overdue · Yesterday', 'MKH·01 due Today']],
      ['2026-03-13T00:30', ['MKH·04 overdue · 10 Mar', 'MKH·02 overdue · 11 Mar', 'MKH·01 overdue · Yesterday', 'MKH·03 due Today']],
    ]
    for (const [time, rows] of cases) {
      await redrawAt(shell, time)
      assert.deepEqual(await dueRows(shell), rows, time)
    }
    assert.equal(await shell.page.locator('.digest > .meta').textContent(), 'Friday · everything that needs you, in order.')
    await shell.context.close()
  })

  for (const viewport of [WIDE, NARROW]) {
    test(`sections, a request decided from the digest, and billing opened over it at ${viewport.width} px`, async () => {
      const shell = await openHome(harness, { viewport, dataset: businessWithDues() })
      await pickMode(shell, 'Today')
      const sections = await digestSections(shell.page)
      assert.deepEqual(
        sections.map((section) => section.title),
        [`Needs your reply · ${sections[0].rows.length}`, 'Waiting on you · 2', 'Due today', 'Billing'],
      )
      assert.deepEqual(sections[3].rows, [
        { code: 'MKH·04', meta: sections[3].rows[0].meta },
        { code: 'MKH·08', meta: 'Work done — not billed yet' },
      ])
      assert.match(sections[3].rows[0].meta, /^Billed · ₹[\d,]+ due$/)

      await shell.page.locator('.digest .reqcard').first().getByRole('button', { name: 'Approve' }).click()
      await shell.settle()
      const after = await digestSections(shell.page)
      assert.equal(after[1].title, 'Waiting on you · 1')
      assert.equal(after[1].rows.length, 1)

      const markBilled = shell.page.locator('.digest .mini', { hasText: 'MKH·08' }).getByRole('button', { name: 'Mark billed' })
      await markBilled.click()
      await shell.settle()
      assert.equal(await shell.page.getByRole('dialog').count(), 1)
      await shell.page.keyboard.press('Escape')
      await shell.settle()
      assert.equal(await shell.page.getByRole('dialog').count(), 0)
      assert.equal(await shell.page.evaluate(() => document.activeElement.textContent), 'Mark billed')
      assert.equal(await currentTitle(shell), 'Today', 'the sheet belongs to the home')
      await shell.context.close()
    })
  }

  test('a reply row opens its order', async () => {
    const shell = await openHome(harness)
    await pickMode(shell, 'Today')
    const row = shell.page.locator('.digest .mini.tap').first()
    const code = await row.locator('.keytag').textContent()
    await row.focus()
    await shell.page.keyboard.press('Enter')
    await shell.settle()
    assert.equal(await shell.page.locator('.split-detail .thread').count(), 1)
    assert.equal(await shell.page.locator('.orow.sel .keytag').textContent(), code)
    await shell.context.close()
  })

  test('nothing waiting: every empty text, counts of 0', async () => {
    const data = kulfi()
    data.orders = []
    data.requests = []
    const shell = await openHome(harness, { dataset: data })
    await pickMode(shell, 'Today')
    assert.deepEqual(await digestSections(shell.page), [
      { title: 'Needs your reply · 0', empty: 'All caught up.', rows: [] },
      { title: 'Waiting on you · 0', empty: 'All clear — nothing pending.', rows: [] },
      { title: 'Due today', empty: 'Nothing due today.', rows: [] },
      { title: 'Billing', empty: 'Nothing to bill.', rows: [] },
    ])
    await shell.context.close()
  })
})

function currentTitle(shell) {
  return shell.page.locator('.shead h1').textContent()
}
