import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { startPage } from './harness.mjs'

describe('start-up', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  const loads = [
    { query: '', business: 'Matka Kulfi House', city: 'Pune' },
    { query: '?demo=', business: 'Matka Kulfi House', city: 'Pune' },
    { query: '?demo=tiffin', business: 'Annapurna Tiffins', city: 'Nashik' },
  ]
  for (const { query, business, city } of loads) {
    test(`"${query}" draws ${business} from the core`, async () => {
      const { page, context, errors } = await harness.open(query)
      await page.getByText(business).first().waitFor()
      // The city is drawn in the capitals of the label style.
      assert.match(await page.locator('#root').innerText(), new RegExp(city, 'i'))
      assert.deepEqual(errors, [])
      await context.close()
    })
  }

  test('fonts that never arrive do not hold the page back', async () => {
    const context = await harness.browser.newContext({ viewport: { width: 1280, height: 860 } })
    await context.route('**/*.woff2', () => {})
    const page = await context.newPage()
    await page.goto(harness.baseUrl, { waitUntil: 'domcontentloaded' })
    await page.getByText('Matka Kulfi House').first().waitFor({ timeout: 5000 })
    await context.close()
  })

  test('a dataset larger than the core\'s starting memory loads', async () => {
    const context = await harness.browser.newContext({ viewport: { width: 1280, height: 860 } })
    const sample = await (await fetch(new URL('demos/kulfi.json', harness.baseUrl))).text()
    // Whitespace is still JSON: 24 MB that the core must grow its memory to take in.
    const body = sample + ' '.repeat(24 << 20)
    await context.route('**/demos/kulfi.json', (route) => route.fulfill({ contentType: 'application/json', body }))
    const page = await context.newPage()
    await page.goto(harness.baseUrl)
    await page.getByText('Matka Kulfi House').first().waitFor()
    assert.equal(await page.locator('.loadfail').count(), 0)
    await context.close()
  })

  const failures = [
    { query: '?demo=nope', text: 'Demo dataset failed to load: dataset nope not found' },
    { query: '?demo=../kulfi', text: 'Demo dataset failed to load: dataset ../kulfi not found' },
    { query: '?demo=..', text: 'Demo dataset failed to load: dataset .. not found' },
    { query: '?demo=_schema', text: 'Demo dataset failed to load: dataset _schema not found' },
  ]
  for (const { query, text } of failures) {
    test(`"${query}" shows only the failure text`, async () => {
      const { page, context } = await harness.open(query)
      const block = page.locator('#root > .loadfail')
      await block.waitFor()
      assert.equal(await page.locator('#root').innerText(), text)
      assert.equal(await page.locator('#root > *').count(), 1)
      const style = await block.evaluate((el) => {
        const s = getComputedStyle(el)
        return { font: s.fontFamily, padding: [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft] }
      })
      assert.equal(style.font, 'sans-serif')
      assert.deepEqual(style.padding, ['40px', '40px', '40px', '40px'])
      await context.close()
    })
  }

  test('a body that is not JSON shows the parser message', async () => {
    const { page, context } = await harness.open('?demo=broken')
    await page.route('**/demos/broken.json', (route) => route.fulfill({ status: 200, body: '<!doctype html>' }))
    await page.reload()
    await page.locator('#root > .loadfail').waitFor()
    assert.match(await page.locator('#root').innerText(), /^Demo dataset failed to load: parse error at line 1, column 1/)
    await context.close()
  })

  test('a dataset with a missing member names it', async () => {
    const { page, context } = await harness.open('?demo=partial')
    await page.route('**/demos/partial.json', (route) => route.fulfill({ status: 200, body: '{"business": {}}' }))
    await page.reload()
    await page.locator('#root > .loadfail').waitFor()
    assert.equal(await page.locator('#root').innerText(), 'Demo dataset failed to load: the dataset has no "stages" member')
    await context.close()
  })

  test('a transport failure shows its message', async () => {
    const { page, context } = await harness.open('?demo=gone')
    await page.route('**/demos/gone.json', (route) => route.abort('failed'))
    await page.reload()
    await page.locator('#root > .loadfail').waitFor()
    assert.match(await page.locator('#root').innerText(), /^Demo dataset failed to load: \S/)
    await context.close()
  })
})
