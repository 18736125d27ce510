import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { readFile } from 'node:fs/promises'
import { startPage } from './harness.mjs'
import { goToPath, openShell, viewAs } from './shellPage.mjs'

const HOSTILE = '<img src=x onerror=alert(1)>'

// The kulfi sample with user-typed names that look like markup.
async function hostileDataset() {
  const dataset = JSON.parse(await readFile(new URL('../../demos/kulfi.json', import.meta.url), 'utf8'))
  dataset.business.name = `${HOSTILE} Dhaba`
  dataset.business.city = '<b>Indore</b>'
  dataset.business.ownerName = HOSTILE
  dataset.members[0].name = `<script>alert(2)</script>`
  return JSON.stringify(dataset)
}

describe('business picker', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  const rowsOf = (page) =>
    page.locator('.bizrow').evaluateAll((rows) =>
      rows.map((row) => ({
        name: row.querySelector('strong').textContent,
        tagline: row.querySelector('.meta').textContent,
        initials: row.querySelector('.avatar').textContent,
        current: row.classList.contains('on'),
        checked: row.querySelector('svg') !== null,
      })),
    )

  test('switching to tiffin reloads on that dataset, keeps the fragment and starts as the owner', async () => {
    const { page, context, dispatch, errors } = await openShell(harness)
    await dispatch({ type: 'MOVE_STAGE', orderId: 'o6', toStageId: 'confirmed' })
    await page.getByTitle('Switch business').click()
    // The address moves on under the open sheet, as it does when the home holds an open order.
    await page.evaluate(() => history.replaceState(history.state, '', '#/order/o3'))
    assert.equal(await page.locator('.sheet strong').first().textContent(), 'Your businesses')
    assert.deepEqual(await rowsOf(page), [
      { name: 'Matka Kulfi House', tagline: 'Kulfi & ice cream · Pune', initials: 'MK', current: true, checked: true },
      { name: 'Annapurna Tiffins', tagline: 'Tiffin service · Nashik', initials: 'AT', current: false, checked: false },
    ])
    assert.equal(await page.locator('.sheet p.meta').textContent(), 'Switching keeps you signed in as the owner.')

    await Promise.all([page.waitForEvent('load'), page.locator('.bizrow', { hasText: 'Annapurna Tiffins' }).click()])
    await page.locator('.shell').waitFor()
    const url = new URL(page.url())
    assert.equal(url.search, '?demo=tiffin')
    assert.equal(url.hash, '#/order/o3')
    assert.equal(await page.locator('.brand strong').textContent(), 'Annapurna Tiffins')
    assert.equal(await page.getByLabel('Viewing as').inputValue(), 'owner')
    assert.equal(await page.locator('.toast').count(), 0)
    await goToPath(page, '/')
    await page.getByTitle('Switch business').click()
    assert.deepEqual((await rowsOf(page)).map((row) => row.current), [false, true])
    assert.deepEqual(errors, [])
    await context.close()
  })

  test('the current business only closes the sheet', async () => {
    const { page, context, dispatch } = await openShell(harness)
    await dispatch({ type: 'MOVE_STAGE', orderId: 'o6', toStageId: 'confirmed' })
    await page.evaluate(() => {
      window.stillTheSameDocument = true
    })
    await page.getByTitle('Switch business').click()
    await page.locator('.bizrow', { hasText: 'Matka Kulfi House' }).click()
    assert.equal(await page.locator('.sheet').count(), 0)
    assert.equal(await page.evaluate(() => window.stillTheSameDocument), true)
    assert.equal(await page.locator('.toast').count(), 1)
    await context.close()
  })

  test('another dataset is a third, current row, and markup in names is shown as text', async () => {
    const body = await hostileDataset()
    const dialogs = []
    const { page, context, errors } = await openShell(harness, {
      path: '?demo=dhaba#/',
      beforeLoad: async (p) => {
        p.on('dialog', (dialog) => {
          dialogs.push(dialog.message())
          return dialog.dismiss()
        })
        await p.route('**/demos/dhaba.json', (route) => route.fulfill({ status: 200, body }))
      },
    })
    assert.equal(await page.locator('.brand strong').textContent(), `${HOSTILE} Dhaba`)
    assert.equal(await page.locator('.brand .lbl').textContent(), '<b>Indore</b>')
    assert.equal(await page.locator('.shead .biz').textContent(), `${HOSTILE} Dhaba`)
    const offered = await page.getByLabel('Viewing as').locator('option').allTextContents()
    assert.deepEqual(offered.slice(0, 2), [`${HOSTILE} · Owner`, '<script>alert(2)</script> · Kitchen'])

    await page.getByTitle('Switch business').click()
    const rows = await rowsOf(page)
    assert.equal(rows.length, 3)
    assert.deepEqual(rows[2], { name: `${HOSTILE} Dhaba`, tagline: '<b>Indore</b>', initials: '<S', current: true, checked: true })
    assert.deepEqual(rows.slice(0, 2).map((row) => row.current), [false, false])
    await viewAs(page, 'm-suresh')
    assert.equal(await page.locator('#root img, #root b, #root script').count(), 0)
    assert.deepEqual(dialogs, [])
    assert.deepEqual(errors, [])
    await context.close()
  })
})
