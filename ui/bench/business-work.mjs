// How quickly the owner's business screen follows a change in Chromium, on kulfi: a team
// renamed and the business renamed, each from the dispatch to the DOM showing it.
// Run after a build: node ui/bench/business-work.mjs [rounds]
//
// See measure.mjs for what is counted.
import { startPage } from '../e2e/harness.mjs'
import { openOrderPage } from '../e2e/orderPage.mjs'
import { median as medianOver, report as reportOver, timeUntil } from './measure.mjs'

const rounds = Number(process.argv[2] ?? 30)
const median = (sample) => medianOver(rounds, sample)
const report = (name, ms, targetMs) => reportOver(name, ms, targetMs, rounds)

// A field's value is a property, which no observer sees; the remove button's name follows it.
function firstTeamIs(name) {
  return document.querySelector('.page.business .setrow .remove')?.getAttribute('aria-label') === `Remove ${name}`
}

function headerSays(name) {
  return document.querySelector('.shead .biz')?.textContent === name
}

const harness = await startPage()
try {
  const shell = await openOrderPage(harness, { path: '#/business', holdClock: false })
  await shell.page.locator('.page.business .setrow').first().waitFor()
  const measure = async (start, shown, arg) => {
    const elapsed = await timeUntil(shell.page, start, shown, arg)
    await shell.settle()
    return elapsed
  }
  report(
    'kulfi: a team renamed on the business screen',
    await median((index) => {
      const name = `Kitchen ${index + 10}`
      return measure({ dispatch: { type: 'TEAM_RENAME', id: 'kitchen', name } }, firstTeamIs, name)
    }),
    2,
  )
  report(
    'kulfi: the business renamed on the business screen',
    await median((index) => {
      const name = `Matka Kulfi House ${index + 10}`
      return measure({ dispatch: { type: 'BUSINESS_RENAME', name } }, headerSays, name)
    }),
    2,
  )
  await shell.context.close()
} finally {
  await harness.close()
}
