import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { seriousViolations } from './axe.mjs'
import { startPage } from './harness.mjs'
import { NARROW, WIDE } from './shellPage.mjs'
import { openOrderPage, openSheet } from './orderPage.mjs'

// Each state: where the page goes, as whom, what is pressed there, and what must be on
// screen before it is checked. With a sheet open only the sheet is checked: the page
// behind the scrim is not meant to be read.
const STATES = [
  { name: "member's queue", viewer: 'm-suresh', path: '/', shows: '.qcard' },
  { name: "billing sheet over a member's queue", viewer: 'm-ravi', path: '/', press: 'Mark billed', sheet: true },
  { name: 'team list', path: '/teams', shows: '.trow' },
  { name: 'a channel opened by the owner', path: '/teams/delivery', shows: '.thread .composer' },
  { name: "a member's own channel after a broadcast", viewer: 'm-lata', path: '/teams', broadcast: true, shows: '.bubble.bcast' },
  { name: 'broadcast sheet', path: '/teams', press: 'Broadcast', sheet: true },
  { name: 'notification rules sheet', path: '/teams', press: 'Notification rules', sheet: true },
]

describe('accessibility of the queue and the team channels', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  for (const viewport of [WIDE, NARROW]) {
    test(`no serious or critical violation at ${viewport.width} px`, async () => {
      const found = []
      for (const { name, viewer = 'owner', path, press, sheet, shows, broadcast } of STATES) {
        const shell = await openOrderPage(harness, { viewport, holdClock: false })
        if (broadcast) await shell.dispatch({ type: 'BROADCAST', text: 'Festival week', teamIds: ['kitchen'] })
        await shell.page.evaluate((p) => {
          location.hash = p
        }, path)
        await shell.settle()
        if (viewer !== 'owner') await shell.dispatch({ type: 'SET_VIEWER', id: viewer })
        await shell.settle()
        if (press) await shell.page.getByRole('button', { name: press }).first().click()
        await shell.settle()
        if (sheet) assert.equal(await openSheet(shell.page).count(), 1, `${name}: the sheet is open`)
        else await shell.page.locator(shows).first().waitFor()
        for (const violation of await seriousViolations(shell.page, sheet ? '[role="dialog"]' : null)) found.push(`${name}: ${violation}`)
        await shell.context.close()
      }
      assert.deepEqual(found, [])
    })
  }
})
