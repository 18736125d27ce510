// What the tests of the owner's administration screens read from the page.
import { withoutIsolates } from './orderPage.mjs'

// An instant of India's clock, in milliseconds: ist('2026-03-15T23:30').
export function ist(localDateTime) {
  return Date.parse(`${localDateTime}:00+05:30`)
}

// The books as drawn: meta line, tiles, spending rows, money-out rows and log rows.
export function booksOnScreen(page) {
  return page.locator('.page.books').evaluate((root) => {
    const text = (element, selector) => element.querySelector(selector)?.textContent ?? null
    return {
      meta: text(root, ':scope > .meta'),
      pressed: [...document.querySelectorAll('.vtog button[aria-pressed="true"]')].map((b) => b.textContent),
      tiles: [...root.querySelectorAll('.tile')].map((tile) => `${text(tile, '.lbl')} ${text(tile, '.money')}`),
      net: getComputedStyle(root.querySelectorAll('.tile .money')[3]).color,
      groups: [...root.querySelectorAll('.spendrow')].map((row) => ({
        name: text(row, '.spendname'),
        amount: text(row, '.meta'),
        width: row.querySelector('.bar > div').style.width,
      })),
      noSpending: text(root, '.spend .empty'),
      moneyOut: text(root, 'section[aria-label="Money out there"] h2'),
      rows: [...root.querySelectorAll('.mini')].map((row) => ({
        title: text(row, '.mtitle'),
        meta: text(row, '.meta'),
        button: text(row, 'button'),
      })),
      log: [...root.querySelectorAll('.logrow')].map((row) => text(row, '.logtext')),
    }
  }).then((books) => ({
    ...books,
    rows: books.rows.map((row) => ({ ...row, title: withoutIsolates(row.title) })),
    log: books.log.map(withoutIsolates),
  }))
}

// The colour a design token stands for, as the computed style writes it.
export function tokenColour(page, token) {
  return page.evaluate((name) => {
    const probe = document.createElement('span')
    probe.style.color = `var(${name})`
    document.body.append(probe)
    const colour = getComputedStyle(probe).color
    probe.remove()
    return colour
  }, token)
}

// The stage cards as drawn: position, the name field's value, and the chip or lock line.
export function stageCards(page) {
  return page.locator('.page.workflow .card.stage').evaluateAll((cards) =>
    cards.map((card) => ({
      position: card.querySelector('.idx').textContent,
      name: card.querySelector('input').value,
      owner: (card.querySelector('.chip') ?? card.querySelector('.meta.wrap')).textContent,
      lock: card.querySelector('.lockicon')?.getAttribute('title') ?? null,
      buttons: [...card.querySelectorAll('button:not(.chip)')].map((button) => button.getAttribute('aria-label')),
    })),
  ).then((cards) => cards.map((card) => ({ ...card, owner: withoutIsolates(card.owner), buttons: card.buttons.map(withoutIsolates) })))
}

// Whether anything on the page reaches past the window's right edge.
export function overflowsSideways(page) {
  return page.evaluate(() => {
    const width = document.documentElement.clientWidth
    return [...document.querySelectorAll('main *')].some((element) => element.getBoundingClientRect().right > width + 1)
  })
}

// Names no sample holds: markup, a right-to-left override, one long word, emoji.
export const HOSTILE_NAMES = ['<img src=x onerror="window.hacked=1">', '\u202Eevil name', 'w'.repeat(2000), '🍦🍨 Kulfi Kart']

// The client rows as drawn: name, meta text beside it, chips or the empty line.
export function clientRows(page) {
  return page.locator('.list.clients .orow').evaluateAll((rows) =>
    rows.map((row) => ({
      name: row.querySelector('.clientname').textContent,
      meta: row.querySelector('.clienthead .meta')?.textContent ?? null,
      chips: [...row.querySelectorAll('.chip')].map((chip) => chip.textContent),
      empty: row.querySelector(':scope > .col > .meta')?.textContent ?? null,
    })),
  ).then((rows) =>
    rows.map((row) => ({ ...row, meta: withoutIsolates(row.meta), chips: row.chips.map(withoutIsolates) })),
  )
}
