import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { openHome, pickMode } from './homePage.mjs'
import { kulfi } from './orderPage.mjs'
import { NARROW, WIDE } from './shellPage.mjs'

// Each risk level once, on a page held at 10:00 am on Thu 12 Mar 2026 in India.
function businessAtRisk() {
  const data = kulfi()
  const dues = { o1: '2026-03-11T18:00', o2: '2026-03-19T18:00', o3: '2026-03-12T08:00', o4: '2026-03-11T18:00', o5: '2026-02-20T18:00', o6: '2026-03-12T20:00', o8: '2026-03-11T18:00' }
  for (const order of data.orders) {
    order.due = dues[order.id] ?? order.due
    if (order.id === 'o8') order.messages = [{ kind: 'text', author: 'Meera', at: '-2d', text: 'Thank you!' }]
  }
  data.requests.find((request) => request.id === 'r1').orderId = 'o2'
  return data
}

function grid(page) {
  return page.locator('.cal').evaluate((cal) => ({
    blanks: [...cal.children].filter((cell) => !cell.matches('.dow, .day')).length,
    days: cal.querySelectorAll('.day').length,
  }))
}

function dayButton(page, name) {
  return page.locator('.cal').getByRole('button', { name, exact: true })
}

// Each dot's colour, named by the style token it shows.
function dots(button) {
  return button.locator('.rdot').evaluateAll((all) => {
    const tokens = ['--alert', '--accent', '--ok', '--mute']
    const probe = document.createElement('span')
    document.body.append(probe)
    const colourOf = new Map(
      tokens.map((token) => {
        probe.style.background = `var(${token})`
        return [getComputedStyle(probe).backgroundColor, `var(${token})`]
      }),
    )
    probe.remove()
    return all.map((dot) => colourOf.get(getComputedStyle(dot).backgroundColor) ?? getComputedStyle(dot).backgroundColor)
  })
}

describe('the calendar', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  for (const viewport of [WIDE, NARROW]) {
    test(`risk dots, the legend and the day list at ${viewport.width} px`, async () => {
      const shell = await openHome(harness, { viewport, dataset: businessAtRisk() })
      await pickMode(shell, 'Calendar')
      const page = shell.page
      assert.equal(await page.locator('.calhead strong').textContent(), 'March 2026')
      assert.deepEqual(await page.locator('.legend li').allTextContents(), [' At risk', ' Watch', ' On track', ' Done'])
      // March 2026 begins on a Sunday: six empty cells, and its 31 days take six weeks.
      assert.deepEqual(await grid(page), { blanks: 6, days: 31 })

      const eleventh = dayButton(page, 'Wednesday, 11 March 2026 — 3 orders due')
      assert.deepEqual(await dots(eleventh), ['var(--alert)', 'var(--mute)', 'var(--ok)'])
      assert.deepEqual(await dots(dayButton(page, 'Thursday, 12 March 2026 — 2 orders due')), ['var(--accent)', 'var(--ok)'])
      assert.deepEqual(await dots(dayButton(page, 'Thursday, 19 March 2026 — 1 order due')), ['var(--alert)'])
      assert.equal(await dayButton(page, 'Friday, 13 March 2026').getAttribute('class'), 'day')

      const today = page.locator('.day.today')
      assert.equal(await today.getAttribute('aria-current'), 'date')
      assert.equal(await today.getAttribute('class'), 'day has today sel')
      assert.equal(await page.locator('.daylist h2').textContent(), '12 Mar · Today')
      assert.deepEqual(await page.locator('.daylist .keytag').allTextContents(), ['MKH·03 · Watch', 'MKH·06 · On track'])

      await eleventh.click()
      await shell.settle()
      assert.equal(await page.locator('.daylist h2').textContent(), '11 Mar')
      assert.deepEqual(await page.locator('.daylist .keytag').allTextContents(), ['MKH·01 · At risk', 'MKH·04 · Done', 'MKH·08 · On track'])
      assert.equal(await page.locator('.day.today').textContent(), '12')
      assert.equal(await page.locator('.day.sel').textContent(), '11')

      await dayButton(page, 'Friday, 13 March 2026').click()
      await shell.settle()
      assert.equal(await page.locator('.daylist .empty').textContent(), 'Nothing due this day.')

      await dayButton(page, 'Thursday, 19 March 2026 — 1 order due').click()
      await shell.settle()
      await page.locator('.daylist .mini').click()
      await shell.settle()
      assert.equal(await page.evaluate(() => location.hash), '#/order/o2')
      await shell.context.close()
    })
  }

  test('the day the calendar opened on stays chosen when the clock passes midnight', async () => {
    const shell = await openHome(harness, { heldAt: Date.parse('2026-03-31T23:59:30+05:30') })
    await pickMode(shell, 'Calendar')
    assert.equal(await shell.page.locator('.daylist h2').textContent(), '31 Mar · Today')
    await shell.page.clock.runFor(60_000)
    // Any change of the state draws the calendar again, now on the first of April.
    await shell.dispatch({ type: 'SET_SEEN', key: 'o:o1' })
    await shell.settle()
    assert.equal(await shell.page.locator('.calhead strong').textContent(), 'March 2026')
    assert.equal(await shell.page.locator('.daylist h2').textContent(), '31 Mar')
    assert.equal(await dayButton(shell.page, 'Tuesday, 31 March 2026').getAttribute('aria-pressed'), 'true')
    await shell.context.close()
  })

  test('a calendar built out of sight before midnight opens on the day it is first shown', async () => {
    const shell = await openHome(harness, { heldAt: Date.parse('2026-03-31T23:59:30+05:30') })
    await shell.settle()
    await shell.page.clock.runFor(60_000)
    await pickMode(shell, 'Calendar')
    assert.equal(await shell.page.locator('.calhead strong').textContent(), 'April 2026')
    assert.equal(await shell.page.locator('.daylist h2').textContent(), '1 Apr · Today')
    assert.match(await shell.page.locator('.day[aria-pressed="true"]').getAttribute('aria-label'), /^Wednesday, 1 April 2026/)
    await shell.context.close()
  })

  test('a month starting on a Monday, a day button worked from the keyboard', async () => {
    const shell = await openHome(harness)
    await shell.page.clock.setSystemTime(Date.parse('2026-06-10T10:00:00+05:30'))
    await pickMode(shell, 'Calendar')
    assert.equal(await shell.page.locator('.calhead strong').textContent(), 'June 2026')
    assert.deepEqual(await grid(shell.page), { blanks: 0, days: 30 })
    const first = dayButton(shell.page, 'Monday, 1 June 2026')
    await first.focus()
    await shell.page.keyboard.press('Enter')
    await shell.settle()
    assert.equal(await shell.page.locator('.daylist h2').textContent(), '1 Jun')
    assert.equal(await first.getAttribute('aria-pressed'), 'true')
    await shell.context.close()
  })
})
