import { after, before, describe, test } from 'node:test'
import assert from 'node:assert/strict'
import { readFileSync } from 'node:fs'
import { startPage } from './harness.mjs'
import { openHome, pickMode } from './homePage.mjs'
import { goTo, openOrderPage, openSheet } from './orderPage.mjs'

// Each weight's face is a core file, the page's own characters, and a wide one for the
// rest of Latin; the weights are the ones the font rules declare.
const FONT_RULES = readFileSync(new URL('../shell/fonts.css', import.meta.url), 'utf8')
const CORE_FILES = [...FONT_RULES.matchAll(/url\('\.\/fonts\/(.+)-core\.woff2'\)/g)].map((match) => match[1])

// Characters of the page's words that neither family holds; a system font draws them.
const NOT_IN_THE_FONTS = /[→✕]|\p{Extended_Pictographic}/gu

const ELEMENT_NODE = 1
const TEXT_NODE = 3

function sample(name) {
  return JSON.parse(readFileSync(new URL(`../../demos/${name}.json`, import.meta.url), 'utf8'))
}

// The font files the page fetches, as "ibm-plex-sans-400-core" without the build's hash.
function recordFonts(page, into) {
  page.on('request', (request) => {
    const match = /\/(ibm-plex-[a-z]+-\d+-(?:core|wide))-[^/]+\.woff2$/.exec(request.url())
    if (match) into.add(match[1])
  })
}

// Every element of the page whose own text is drawn with a glyph from a system font
// rather than from the page's fonts, beyond the characters those do not hold.
async function drawnByOtherFonts(page, cdp) {
  await page.evaluate(() => document.fonts.ready)
  const { root } = await cdp.send('DOM.getDocument', { depth: -1 })
  const elements = []
  const walk = (node) => {
    const text = (node.children ?? []).filter((child) => child.nodeType === TEXT_NODE).map((child) => child.nodeValue).join('')
    if (node.nodeType === ELEMENT_NODE && node.nodeName !== 'TITLE' && text.trim()) elements.push({ nodeId: node.nodeId, text })
    for (const child of node.children ?? []) walk(child)
  }
  walk(root)
  const found = []
  for (const { nodeId, text } of elements) {
    const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId })
    const others = fonts.filter((font) => !font.isCustomFont)
    const glyphs = others.reduce((sum, font) => sum + font.glyphCount, 0)
    if (glyphs > (text.match(NOT_IN_THE_FONTS) ?? []).length) found.push(`${text.trim()} (${others.map((font) => font.familyName)})`)
  }
  return found
}

async function fontProbe(shell) {
  const cdp = await shell.context.newCDPSession(shell.page)
  await cdp.send('DOM.enable')
  await cdp.send('CSS.enable')
  return cdp
}

describe('the page’s fonts', () => {
  let harness
  before(async () => {
    harness = await startPage()
  })
  after(() => harness.close())

  const samples = [
    { name: 'kulfi', query: '' },
    { name: 'tiffin', query: '?demo=tiffin' },
  ]
  for (const { name, query } of samples) {
    test(`every screen of the ${name} sample draws its words from the core files alone`, async () => {
      const fetched = new Set()
      const shell = await openOrderPage(harness, { path: query, beforeLoad: (page) => recordFonts(page, fetched) })
      const cdp = await fontProbe(shell)
      const data = sample(name)
      const paths = [
        ...data.orders.map((order) => `/order/${order.id}`),
        '/teams',
        ...data.teams.map((team) => `/teams/${team.id}`),
        '/requests',
        '/books',
        '/clients',
        '/workflow',
      ]
      const misdrawn = {}
      for (const mode of ['Orders', 'Order board', 'Today', 'Calendar']) {
        await pickMode(shell, mode)
        misdrawn[mode] = await drawnByOtherFonts(shell.page, cdp)
      }
      for (const path of paths) {
        await goTo(shell, path)
        misdrawn[path] = await drawnByOtherFonts(shell.page, cdp)
      }
      assert.deepEqual(Object.fromEntries(Object.entries(misdrawn).filter(([, texts]) => texts.length)), {})
      assert.deepEqual(
        [...fetched].sort(),
        CORE_FILES.map((file) => `${file}-core`).sort(),
        'a character of the words outside the core files: add it to CORE_EXTRA in scripts/subset-fonts.py',
      )
      await shell.context.close()
    })
  }

  test('a client typed with letters beyond the core draws them from the wide files of their weights', async () => {
    const fetched = new Set()
    const shell = await openHome(harness, { beforeLoad: (page) => recordFonts(page, fetched) })
    const cdp = await fontProbe(shell)
    await shell.page.getByRole('button', { name: 'New order', exact: true }).click()
    await shell.settle()
    const sheet = await openSheet(shell.page)
    await sheet.getByPlaceholder('Client name').fill('Peña Łódź')
    await sheet.getByPlaceholder('What are they ordering?').fill('Crème brûlée kulfi × 150')
    await sheet.getByLabel('Due').fill('2026-03-14')
    await sheet.getByRole('button', { name: 'Create order & notify teams' }).click()
    await shell.settle()
    assert.deepEqual(await drawnByOtherFonts(shell.page, cdp), [])
    // The row's client name is in the medium weight, its order in the regular one.
    assert.ok(fetched.has('ibm-plex-sans-500-wide'), [...fetched].join(', '))
    assert.ok(fetched.has('ibm-plex-sans-400-wide'), [...fetched].join(', '))
    await shell.context.close()
  })
})
