// What the member's queue and the team channels show, read from the DOM for the tests of
// a member's work and the owner's channels.
import { withoutIsolates } from './orderPage.mjs'

// Each queue card as drawn: the order code, the client, the stage, the next-step label
// (null without a button) and whether the card is marked.
export function queueCards(page) {
  return page.locator('.qcard').evaluateAll((cards) =>
    cards.map((card) => ({
      code: card.querySelector('.keytag')?.textContent ?? null,
      client: card.querySelector('.mtitle bdi')?.textContent ?? null,
      stage: card.querySelector('.stamp')?.textContent ?? null,
      step: card.querySelector(':scope > button')?.textContent ?? null,
      selected: card.classList.contains('sel'),
    })),
  )
}

// The codes of the cards, the shortest way to compare a queue.
export async function queueCodes(page) {
  return (await queueCards(page)).map((card) => card.code)
}

export function queueCard(page, code) {
  return page.locator('.qcard').filter({ has: page.locator('.keytag', { hasText: code }) })
}

// Each row of the owner's team list: name, members line, preview, unread count and label.
export async function teamRows(page) {
  const rows = await page.locator('.trow').evaluateAll((links) =>
    links.map((link) => ({
      name: link.querySelector('.ttl')?.textContent ?? null,
      members: link.querySelector('.tmembers')?.textContent ?? null,
      when: link.querySelector('.twhen')?.textContent ?? null,
      preview: link.querySelector('.tpreview')?.textContent ?? null,
      unread: link.querySelector('.count')?.textContent ?? null,
      unreadLabel: link.querySelector('.count')?.getAttribute('aria-label') ?? null,
      selected: link.classList.contains('sel'),
      href: link.getAttribute('href'),
    })),
  )
  for (const row of rows) for (const field of ['members', 'preview']) row[field] = withoutIsolates(row[field])
  return rows
}

// The header of the channel on screen: the screen head's label, title and sub line, or
// the top bar's title and sub line with whether it has a back button.
export async function channelHead(page) {
  const head = await page.locator('.thread').first().evaluate((thread) => {
    const bar = thread.querySelector('.shead, .tb')
    return {
      kind: bar?.classList.contains('shead') ? 'screen' : 'top',
      label: bar?.querySelector('.biz')?.textContent ?? null,
      title: bar?.querySelector('h1')?.textContent ?? null,
      sub: bar?.querySelector('.sub')?.textContent ?? null,
      back: bar?.querySelector('[aria-label="Back"]') !== null,
    }
  })
  for (const field of ['label', 'title', 'sub']) head[field] = withoutIsolates(head[field])
  return head
}

// The bubbles and cards of the channel on screen, one plain record each.
export async function channelEntries(page) {
  const entries = await page.locator('.thread .msgs').evaluate((msgs) =>
    [...msgs.children]
      .filter((child) => !child.matches('.endmark'))
      .map((child) => {
        if (child.matches('.sysmsg')) return { kind: 'sysmsg', text: child.textContent }
        const card = child.querySelector('.reqcard')
        if (card) return { kind: 'request', label: card.querySelector('.lbl')?.textContent ?? null }
        const bubble = child.querySelector('.bubble')
        return {
          kind: 'bubble',
          own: child.classList.contains('me'),
          bcast: bubble.classList.contains('bcast'),
          megaphone: bubble.querySelector('.meta svg') !== null,
          meta: bubble.querySelector('.meta')?.textContent ?? null,
          text: bubble.querySelector('.btext')?.textContent ?? null,
        }
      }),
  )
  for (const entry of entries) for (const field of ['meta', 'label']) if (field in entry) entry[field] = withoutIsolates(entry[field])
  return entries
}
