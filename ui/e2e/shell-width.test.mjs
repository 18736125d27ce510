import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'
import { goTo, openOrderPage, openSheet } from './orderPage.mjs'
import { NARROW, WIDE, goToPath, openShell } from './shellPage.mjs'

const visibleRegions = (page) =>
  page.evaluate(() =>
    ['.dnav', '.tabbar'].filter((selector) => {
      const region = document.querySelector(selector)
      return region !== null && region.getBoundingClientRect().width > 0 && getComputedStyle(region).display !== 'none'
    }),
  )

describe('shell at both widths', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  test('exactly one navigation region, switching at 901 px without changing the route', async () => {
    const { page, context, errors } = await openShell(harness, { viewport: { width: 900, height: 800 } })
    await goToPath(page, '/teams/kitchen')
    const cases = [
      [900, ['.tabbar']],
      [901, ['.dnav']],
      [900, ['.tabbar']],
      [1280, ['.dnav']],
      [390, ['.tabbar']],
    ]
    for (const [width, regions] of cases) {
      await page.setViewportSize({ width, height: 800 })
      await page.waitForFunction((r) => document.querySelector(r) !== null, regions[0])
      assert.deepEqual(await visibleRegions(page), regions, `at ${width} px`)
      assert.equal(await page.evaluate(() => location.hash), '#/teams/kitchen')
    }
    assert.deepEqual(errors, [])
    await context.close()
  })

  test('a sheet kept open across the threshold changes form and keeps its content', async () => {
    const { page, context } = await openShell(harness, { viewport: NARROW })
    await page.getByTitle('Switch business').click()
    const sheet = page.locator('.sheet')
    await sheet.evaluate((element) => {
      element.dataset.opened = 'before the resize'
    })
    const narrow = await sheet.boundingBox()
    assert.equal(narrow.width, 390)
    assert.equal(narrow.y + narrow.height, 844)
    assert.equal(await page.locator('.sheet .grab').isVisible(), true)

    await page.setViewportSize({ width: 1280, height: 860 })
    await page.waitForFunction(() => document.querySelector('.dnav') !== null)
    const wide = await sheet.boundingBox()
    assert.equal(wide.width, 580)
    assert.ok(Math.abs(wide.x + wide.width / 2 - 640) <= 1, 'centred across the window')
    assert.ok(Math.abs(wide.y + wide.height / 2 - 430) <= 1, 'centred down the window')
    assert.equal(await page.locator('.sheet .grab').isVisible(), false)
    assert.equal(await sheet.getAttribute('data-opened'), 'before the resize')
    assert.deepEqual(await page.locator('.bizrow strong').allTextContents(), ['Matka Kulfi House', 'Annapurna Tiffins'])
    await context.close()
  })

  // An open order, and the teams, stand alone on a narrow window and in a pane on a wide
  // one: crossing the split draws them anew, and what was typed must come along.
  test('an order thread and the team list keep their open sheet and typed text across the threshold', async () => {
    const shell = await openOrderPage(harness, { viewport: NARROW, path: '#/order/o3' })
    const composer = shell.page.getByRole('textbox', { name: 'Message the order team…' })
    await composer.fill('Half now, half on delivery')
    await shell.page.getByRole('button', { name: 'Billing and payments' }).click()
    await shell.settle()
    await openSheet(shell.page).getByRole('button', { name: 'Advance' }).click()
    await shell.settle()
    const amount = openSheet(shell.page).getByRole('textbox', { name: /^Amount/ })
    await amount.fill('1500')
    await shell.page.setViewportSize(WIDE)
    await shell.page.locator('.split-detail .thread').waitFor()
    await shell.settle()
    assert.equal(await amount.inputValue(), '1500', 'the sheet stays open with the amount typed')
    await shell.page.keyboard.press('Escape')
    await shell.settle()
    assert.equal(await composer.inputValue(), 'Half now, half on delivery')

    await goTo(shell, '/teams')
    await shell.page.getByRole('button', { name: 'Broadcast' }).click()
    await shell.settle()
    const text = openSheet(shell.page).getByRole('textbox')
    await text.fill('Double batch on Saturday')
    await shell.page.setViewportSize(NARROW)
    await shell.page.locator('.tabbar').waitFor()
    await shell.settle()
    assert.equal(await text.inputValue(), 'Double batch on Saturday')
    assert.deepEqual(shell.errors, [])
    await shell.context.close()
  })

  test('the scrim and Escape close a sheet from outside, a click inside does not', async () => {
    const { page, context } = await openShell(harness)
    await page.getByTitle('Switch business').click()
    await page.locator('.sheet').click({ position: { x: 5, y: 5 } })
    assert.equal(await page.locator('.sheet').count(), 1)
    await page.locator('.scrim').click({ position: { x: 5, y: 5 } })
    assert.equal(await page.locator('.sheet, .scrim').count(), 0)
    await page.getByTitle('Switch business').click()
    await page.keyboard.press('Escape')
    assert.equal(await page.locator('.sheet, .scrim').count(), 0)
    await context.close()
  })

  test('the toast clears the tab bar and stays on top of it', async () => {
    const { page, context, dispatch } = await openShell(harness, { viewport: NARROW })
    await dispatch({ type: 'MOVE_STAGE', orderId: 'o6', toStageId: 'confirmed' })
    const toast = await page.locator('.toast').boundingBox()
    const tabs = await page.locator('.tabbar .tabs').boundingBox()
    assert.ok(toast.y + toast.height <= tabs.y, `toast ends at ${toast.y + toast.height}, tabs start at ${tabs.y}`)
    assert.equal(Math.round(844 - (toast.y + toast.height)), 84)
    const onTop = await page.evaluate(({ x, y }) => document.elementFromPoint(x, y)?.closest('.toast') !== null, {
      x: toast.x + toast.width / 2,
      y: toast.y + toast.height / 2,
    })
    assert.ok(onTop, 'nothing covers the toast')
    await context.close()
  })
})
