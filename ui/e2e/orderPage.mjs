// Opens the page on an order for the tests of working an order: India's time zone and
// locale, the page clock held at 10:00 am on 12 Mar 2026, a handle on the store, and
// optionally a changed copy of the kulfi sample served in place of the real one.
import { readFileSync } from 'node:fs'
import { WIDE } from './shellPage.mjs'

const KULFI_TEXT = readFileSync(new URL('../../demos/kulfi.json', import.meta.url), 'utf8')

// A fresh copy of the kulfi sample for a test to change.
export function kulfi() {
  return JSON.parse(KULFI_TEXT)
}

// The instant the clock stands at once the page has loaded; everything a test does is
// stamped with it (and the short runs of `settle`), so it shows as "Today 10:00 am".
const HELD_AT = Date.parse('2026-03-12T10:00:00+05:30')
export const NOW_LABEL = 'Today 10:00 am'

// With `holdClock` false the clock runs as it would (for tools that wait on timers);
// `heldAt` holds it at another instant (milliseconds since the epoch). `beforeLoad(page)`
// runs before the page loads (to change what it finds there).
export async function openOrderPage(
  harness,
  { path = '', viewport = WIDE, dataset, viewer = 'owner', holdClock = true, heldAt = HELD_AT, beforeLoad } = {},
) {
  const context = await harness.browser.newContext({ viewport, timezoneId: 'Asia/Kolkata', locale: 'en-IN' })
  await context.addInitScript(() => {
    window.ondaroProbe = {}
  })
  const page = await context.newPage()
  const errors = []
  const dialogs = []
  page.on('pageerror', (error) => errors.push(error.message))
  page.on('dialog', (dialog) => {
    dialogs.push(dialog.message())
    dialog.dismiss().catch(() => undefined)
  })
  if (dataset) {
    await page.route('**/demos/kulfi.json', (route) => route.fulfill({ contentType: 'application/json', body: JSON.stringify(dataset) }))
  }
  // The clock runs while the page loads, then stands still: only `settle` moves it.
  if (beforeLoad) await beforeLoad(page)
  if (holdClock) await page.clock.install({ time: heldAt - 60_000 })
  await page.goto(new URL(path, harness.baseUrl).href)
  await page.locator('.shell').waitFor()
  if (holdClock) await page.clock.pauseAt(heldAt)
  const dispatch = (action) => page.evaluate((a) => window.ondaroProbe.store.dispatch(a), action)
  // Effects run after a frame and a task; with the clock held, both come only when it moves.
  const settle = holdClock ? () => page.clock.runFor(100) : () => page.evaluate(afterFrameAndTask)
  await settle()
  if (viewer !== 'owner') {
    await dispatch({ type: 'SET_VIEWER', id: viewer })
    await settle()
  }
  return { page, context, errors, dialogs, dispatch, settle, view: (name, params) => storeView(page, name, params) }
}

function afterFrameAndTask() {
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(() => setTimeout(resolve))))
}

function storeView(page, name, params = {}) {
  return page.evaluate(([n, p]) => window.ondaroProbe.store.view(n, p), [name, params])
}

// Goes to the path as a link would (the clock being held, without waiting for a frame).
export async function goTo(shell, path) {
  await shell.page.evaluate((p) => {
    location.hash = p
  }, path)
  await shell.page.waitForFunction((p) => location.hash === `#${p}`, path)
  await shell.settle()
}

export async function openOrder(harness, orderId, options = {}) {
  const shell = await openOrderPage(harness, { ...options, path: `#/order/${orderId}` })
  await shell.page.locator('.thread').waitFor()
  return { ...shell, thread: shell.page.locator('.thread') }
}

export async function switchViewer(shell, viewer) {
  await shell.page.getByLabel('Viewing as').selectOption(viewer)
  await shell.settle()
}

// Every toast waiting, in queue order; each is clicked away, so the next step starts
// with an empty queue.
export async function takeToasts(shell) {
  const texts = []
  const box = shell.page.locator('.toast')
  while ((await box.count()) > 0 && texts.length < 10) {
    texts.push(await box.textContent())
    await box.click()
    await shell.settle()
  }
  return texts
}

// A text as read, without the invisible marks that keep a typed name's direction to
// itself inside a longer line.
export function withoutIsolates(text) {
  return text?.replace(/[\u2066-\u2069]/g, '') ?? null
}

// The timeline as drawn, one plain record per entry: hand-off lines, bubbles and
// request cards (the end marker is left out). Texts are the DOM's text, so spaces and
// the letter case as stored show, whatever the style sheet does with them.
export async function timeline(page) {
  const entries = await page.locator('.thread .msgs').evaluate((msgs) => {
    const textWithout = (element, selectors) => {
      const copy = element.cloneNode(true)
      for (const part of copy.querySelectorAll(selectors)) part.remove()
      return copy.textContent
    }
    const entries = []
    for (const child of msgs.children) {
      const handoff = child.matches('.handoff') ? child : child.querySelector('.handoff')
      const row = child.matches('.msgrow') ? child : child.querySelector('.msgrow')
      const card = child.matches('.reqcard') ? child : child.querySelector('.reqcard')
      if (handoff) {
        entries.push({
          kind: handoff.classList.contains('money') ? 'money' : 'handoff',
          text: textWithout(handoff, '.seg, .who').trim(),
          who: handoff.querySelector('.who')?.textContent.trim() ?? null,
        })
      } else if (row) {
        const bubble = row.querySelector('.bubble')
        entries.push({
          kind: 'bubble',
          own: row.classList.contains('me'),
          ownBubble: bubble.classList.contains('me'),
          note: bubble.classList.contains('note'),
          meta: bubble.querySelector('.meta')?.textContent ?? null,
          label: bubble.querySelector('.lbl')?.textContent ?? null,
          photo: bubble.querySelector('.photobox')?.textContent.trim() ?? null,
          text: textWithout(bubble, '.meta, .lbl, .photobox'),
        })
      } else if (card) {
        entries.push({
          kind: 'request',
          compact: card.classList.contains('compact'),
          label: card.querySelector('.lbl')?.textContent ?? null,
          title: card.querySelector('.rtitle')?.textContent ?? null,
        })
      }
    }
    return entries
  })
  for (const entry of entries) {
    for (const field of ['text', 'who', 'meta', 'label']) if (field in entry) entry[field] = withoutIsolates(entry[field])
  }
  return entries
}

// The thread or channel in the pane beside a list: its first and last bubbles, how many,
// what its composer holds, whether a sheet is open and whether its newest entry is in view.
export function paneConversation(page) {
  return page.evaluate(() => {
    const pane = document.querySelector('.split-detail .thread')
    const bubbles = [...pane.querySelectorAll('.bubble .btext')].map((text) => text.textContent)
    let scroller = pane.querySelector('.msgs')
    while (!['auto', 'scroll'].includes(getComputedStyle(scroller).overflowY)) scroller = scroller.parentElement
    const visible = scroller.getBoundingClientRect()
    const end = pane.querySelector('.endmark').getBoundingClientRect()
    return {
      title: pane.querySelector('h1').textContent,
      first: bubbles[0],
      last: bubbles.at(-1),
      count: bubbles.length,
      typed: pane.querySelector('.composer input').value,
      sheets: document.querySelectorAll('[role="dialog"]').length,
      newestInView: end.top >= visible.top - 1 && end.bottom <= visible.bottom + 1,
    }
  })
}

// 80 text messages a minute apart, the newest `newestMinutesAgo` minutes old, each
// reading "<name> message <n>": more than a thread or a channel lays out at first.
export function longTalk(name, newestMinutesAgo) {
  return Array.from({ length: 80 }, (_, index) => ({
    kind: 'text',
    author: 'Meera',
    at: `-${newestMinutesAgo + 79 - index}m`,
    text: `${name} message ${index + 1}`,
  }))
}

// What the pane shows of a long talk as it opens: the newest 30 messages in view, an
// empty composer and no sheet.
export function openedAtNewest(name) {
  return { first: `${name} message 51`, last: `${name} message 80`, count: 30, typed: '', sheets: 0, newestInView: true }
}

// Scrolls the pane's timeline to its top until its first message is laid out, leaves a
// draft, and gives what the pane then shows. The scroll is told at once: the browser
// tells it only with its next frame, which a held clock need not wait for.
export async function readBackWithDraft(shell, draft) {
  for (let step = 0; step < 5; step++) {
    await shell.page.locator('.split-detail .msgs').evaluate((timeline) => {
      let scroller = timeline
      while (!['auto', 'scroll'].includes(getComputedStyle(scroller).overflowY)) scroller = scroller.parentElement
      scroller.scrollTop = 0
      scroller.dispatchEvent(new Event('scroll'))
    })
    await shell.settle()
  }
  await shell.page.locator('.split-detail .composer input').fill(draft)
  return paneConversation(shell.page)
}

// The texts of the hand-off lines in time order, money lines included.
export async function handoffTexts(page) {
  return (await timeline(page)).filter((entry) => entry.kind !== 'bubble' && entry.kind !== 'request').map((entry) => entry.text)
}

// The next-step button's label without its arrow, or null when there is none.
export async function nextStepLabel(thread) {
  const button = thread.locator('.ocard button.btn.sm')
  if ((await button.count()) === 0) return null
  return (await button.textContent()).replace(/[\s→➜➔⟶]+$/u, '')
}

export function nextStepButton(thread) {
  return thread.locator('.ocard button.btn.sm')
}

// The one open sheet; sheets are dialogs named by their title.
export function openSheet(page) {
  return page.getByRole('dialog')
}

export async function closeByScrim(shell) {
  await shell.page.locator('.scrim').click({ position: { x: 5, y: 5 } })
  await shell.settle()
}

// What a thread offers and shows apart from its timeline.
export function threadControls(thread) {
  return thread.evaluate((root) => ({
    wallet: root.querySelector('[aria-label="Billing and payments"]') !== null,
    more: root.querySelector('[aria-label="More"]') !== null,
    steps: root.querySelector('.steps')?.getAttribute('aria-label') ?? null,
    composer: root.querySelector('.composer') !== null,
    track: root.querySelector('.trackline') !== null,
    moneyLine: root.querySelector('.moneyline')?.textContent.trim() ?? null,
    stamp: root.querySelector('.tb .stamp')?.textContent.trim() ?? null,
  }))
}

// A request card as drawn: its label, its title, its buttons and its whole text.
export function requestCard(card) {
  return card.evaluate((root) => ({
    label: root.querySelector('.lbl')?.textContent ?? null,
    title: root.querySelector('.rtitle')?.textContent ?? null,
    buttons: [...root.querySelectorAll('button')].map((button) => button.textContent.trim()),
    urgent: root.querySelector('.pill.e') !== null,
    text: root.textContent,
  }))
}

// The card of request `code` (R1) within `scope`: the thread, or the screen's content.
export function cardOf(page, scope, code) {
  return page.locator(`${scope} .reqcard`).filter({ has: page.locator('.lbl', { hasText: new RegExp(`· ${code}( ·|$)`) }) })
}
