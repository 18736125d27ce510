// The owner's home for its tests: opened like an order page (India's zone and locale,
// the clock held at 10:00 am on Thu 12 Mar 2026), with readers for what it draws.
import { openOrderPage, withoutIsolates } from './orderPage.mjs'

export async function openHome(harness, options = {}) {
  const shell = await openOrderPage(harness, options)
  await shell.page.locator('.home').waitFor()
  return shell
}

// The inbox rows as drawn, top to bottom.
export function inboxRows(page) {
  return page.locator('.orow').evaluateAll((rows) =>
    rows.map((row) => ({
      name: row.querySelector('.ttl').textContent,
      code: row.querySelector('.keytag').textContent,
      when: row.querySelector('.when')?.textContent ?? null,
      title: row.querySelector('.orow-text > .meta').textContent,
      preview: row.querySelector('.preview').textContent,
      stamp: row.querySelector('.stamp')?.textContent ?? null,
      count: row.querySelector('.count')?.textContent ?? null,
      sel: row.classList.contains('sel'),
    })),
  )
}

export async function inboxCodes(page) {
  return (await inboxRows(page)).map((row) => row.code)
}

export async function chipTexts(page) {
  return page.locator('.chips .chip').allTextContents()
}

export async function pickChip(shell, text) {
  await shell.page.locator('.chips .chip', { hasText: new RegExp(`^${text}$`) }).click()
  await shell.settle()
}

export async function pickMode(shell, title) {
  await shell.page.getByRole('tab', { name: title, exact: true }).click()
  await shell.settle()
}

export function storedMode(page) {
  return page.evaluate(() => localStorage.getItem('ondaro.view'))
}

export async function currentMode(page) {
  return page.locator('.vtog [role="tab"][aria-selected="true"]').getAttribute('aria-label')
}

// Each board column as its title, count and card codes.
export function boardColumns(page) {
  return page.locator('.bcol').evaluateAll((columns) =>
    columns.map((column) => ({
      title: column.querySelector('.lanehead .lbl').textContent,
      count: column.querySelector('.lanehead .cnt').textContent,
      codes: [...column.querySelectorAll('.bcard .keytag')].map((tag) => tag.textContent),
      empty: column.querySelector('.lane-empty')?.textContent ?? null,
    })),
  )
}

// Each digest section as its title and its rows' text (or its empty text).
export function digestSections(page) {
  return page.locator('.digest-section').evaluateAll((sections) =>
    sections.map((section) => ({
      title: section.querySelector('h2').textContent,
      empty: section.querySelector('.empty')?.textContent ?? null,
      rows: [...section.querySelectorAll('.mini, .reqcard')].map((row) => ({
        code: row.querySelector('.keytag')?.textContent ?? null,
        meta: row.querySelector('.meta')?.textContent ?? null,
      })),
    })),
  )
}

export { withoutIsolates }
