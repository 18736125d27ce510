// A new owner in the real window: a business started from nothing on the bare line from
// the picker, set up through its screens (two teams and three people on the business
// screen, a stage given to a team in the workflow editor), an order created and moved,
// and after the window is closed and started again, all of it is there. Screenshots of
// each screen at both widths go to ONDARO_WINDOW_SHOTS.
import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { join } from 'node:path'
import { By } from 'selenium-webdriver'
import { keptSoFar } from './keptBusiness.mjs'
import { startWindowDriver } from './windowDriver.mjs'

const xpathText = (text) => (text.includes("'") ? `"${text}"` : `'${text}'`)

// A real click on the button whose text is `text`, inside `within` (a class): brought to
// the middle of its pane first, where no bar of the narrow layout lies over it.
async function press(window, text, within = '') {
  const scope = within ? `//*[contains(concat(' ', normalize-space(@class), ' '), ' ${within} ')]` : ''
  const button = await window.session.findElement(By.xpath(`${scope}//button[normalize-space(.)=${xpathText(text)}]`))
  await window.session.executeScript('arguments[0].scrollIntoView({ block: "center" })', button)
  await button.click()
}

async function pressLabelled(window, label) {
  const button = await window.find(`button[aria-label="${label}"], button[title="${label}"]`)
  await window.session.executeScript('arguments[0].scrollIntoView({ block: "center" })', button)
  await button.click()
}

async function sheetGone(window) {
  await window.waitFor(() => !document.querySelector('.sheet'), [], 'the sheet did not close')
}

// Picks the option whose text is `text` in the sheet's select, as the mouse does.
async function choose(window, text) {
  const option = await window.session.findElement(By.xpath(`//*[contains(@class, 'sheet')]//select/option[normalize-space(.)=${xpathText(text)}]`))
  await option.click()
}

async function addTeam(window, name) {
  await press(window, 'Add team', 'page')
  await window.type('.sheet input[aria-label="Team name"]', name)
  await press(window, 'Add team', 'sheet')
  await sheetGone(window)
}

async function addPerson(window, name, team) {
  await press(window, 'Add person', 'page')
  await window.type('.sheet input[aria-label="Name"]', name)
  await choose(window, team)
  await press(window, 'Invite', 'sheet')
  await sheetGone(window)
}

// Goes to a screen as a link does: the page stays, and so does what it has yet to hand the host.
async function goTo(window, route) {
  await window.evaluate((path) => {
    location.hash = path
  }, route)
  await window.waitFor((path) => location.hash === `#${path}` && document.querySelector('main.content'), [route], `${route} did not open`)
}

const businessOnScreen = (window) => window.evaluate(() => JSON.parse(window.ondaroProbe.store.exportText()))

describe('a new owner starts a business in the real window', { timeout: 300_000 }, () => {
  let driver
  before(async () => {
    driver = await startWindowDriver()
  })
  after(() => driver?.stop())

  for (const [width, height] of [[1280, 860], [390, 844]]) {
    test(`at ${width} px: started from the picker on the bare line, set up, an order moved, and there after a new start`, async () => {
      const folder = process.env.ONDARO_WINDOW_SHOTS || driver.scratch.root
      const shot = (name) => first.screenshot(join(folder, `new-business-${name}-${width}.png`))
      const dataDir = driver.scratch.freshDataDir()
      const first = await driver.openWindow({ dataDir })
      let id
      try {
        await first.resize(width, height)
        await first.click('.shead .biz')
        await press(first, 'Start a new business')
        await first.type('.sheet input[aria-label="Business name"]', 'Asha’s Kitchen')
        await first.type('.sheet input[aria-label="City"]', 'Indore')
        await first.type('.sheet input[aria-label="Your name"]', 'Asha')
        await shot('sheet')
        await press(first, 'Create business', 'sheet')
        const opened = await first.waitFor(
          () => (/^\?business=[0-9a-f]{32}$/.test(location.search) && document.querySelector('.shell') ? location.search : null),
          [],
          'the new business did not open',
        )
        id = opened.slice('?business='.length)
        assert.equal(await first.evaluate(() => document.querySelector('.shead .biz').textContent), 'Asha’s Kitchen')
        await shot('home')

        await goTo(first, '/business')
        await addTeam(first, 'Kitchen')
        await addTeam(first, 'Riders')
        await addPerson(first, 'Farida', 'Kitchen')
        await addPerson(first, 'Gopal', 'Riders')
        await addPerson(first, 'Hema', 'Kitchen')
        await pressLabelled(first, 'Mark Farida joined')
        await pressLabelled(first, 'Mark Gopal joined')
        await first.waitFor(() => document.querySelectorAll('button[title$=" joined"]').length === 1, [], 'two were not marked joined')
        await shot('business')

        await goTo(first, '/workflow')
        await first.click('[role="group"][aria-label="Confirmed"] .chip')
        await first.waitFor(
          () => document.querySelector('[role="group"][aria-label="Confirmed"] .chip')?.textContent.startsWith('Done by Kitchen'),
          [],
          'Confirmed was not given to the kitchen',
        )
        await shot('workflow')

        await goTo(first, '/')
        await pressLabelled(first, 'New order')
        await first.type('.sheet input[aria-label="Client name"]', 'Hotel Shreemaya')
        await first.type('.sheet input[aria-label="What are they ordering?"]', '40 lunch tiffins')
        await first.type('.sheet input[aria-label="Value ₹"]', '4800')
        // The date field's own picker is the engine's: the day is set as it would leave it.
        await first.evaluate(() => {
          const due = document.querySelector('.sheet input[type="date"]')
          const tomorrow = new Date(Date.now() + 86_400_000)
          due.value = `${tomorrow.getFullYear()}-${String(tomorrow.getMonth() + 1).padStart(2, '0')}-${String(tomorrow.getDate()).padStart(2, '0')}`
          due.dispatchEvent(new Event('input', { bubbles: true }))
        })
        await press(first, 'Create order & notify teams', 'sheet')
        await first.waitFor(() => document.querySelector('.thread .ocard'), [], 'the new order’s thread did not open')
        await press(first, 'Move to Confirmed →', 'ocard')
        await first.waitFor(() => document.querySelector('.thread .ocard').textContent.includes('Move to Delivered'), [], 'the order did not move')
        await shot('thread')
        const count = await keptSoFar(first, id)
        assert.ok(count >= 10, `the host kept only ${count} actions`)
      } finally {
        await first.close()
      }

      const second = await driver.openWindow({ dataDir })
      try {
        assert.equal(await second.evaluate(() => location.search), `?business=${id}`, 'the next start did not open the new business')
        const business = await businessOnScreen(second)
        assert.deepEqual(business.business, { name: 'Asha’s Kitchen', ownerName: 'Asha', city: 'Indore' })
        assert.deepEqual(business.teams.map((team) => [team.name, team.stageIds]), [['Kitchen', ['confirmed']], ['Riders', []]])
        assert.deepEqual(business.members.map((member) => [member.name, member.pending ?? false]), [['Farida', false], ['Gopal', false], ['Hema', true]])
        assert.deepEqual(business.orders.map((order) => [order.title, order.stageId]), [['40 lunch tiffins', 'confirmed']])
        const listed = await second.evaluate(() => window.ondaroHost.invoke('keep_list'))
        assert.deepEqual(listed.map(({ name, city }) => ({ name, city })), [{ name: 'Asha’s Kitchen', city: 'Indore' }])
      } finally {
        await second.close()
      }
    })
  }
})
