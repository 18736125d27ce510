// Opens the page for the shell's tests with a handle on the page's store, so a test
// can dispatch actions that no screen of the shell sends (moves that queue toasts,
// opening a thread).
export const WIDE = { width: 1280, height: 860 }
export const NARROW = { width: 390, height: 844 }

export async function openShell(harness, { path = '', viewport = WIDE, beforeLoad } = {}) {
  const context = await harness.browser.newContext({ viewport })
  await context.addInitScript(() => {
    window.ondaroProbe = {}
  })
  const page = await context.newPage()
  const errors = []
  page.on('pageerror', (error) => errors.push(error.message))
  if (beforeLoad) await beforeLoad(page)
  await page.goto(new URL(path, harness.baseUrl).href)
  await page.locator('.shell').waitFor()
  return {
    page,
    context,
    errors,
    dispatch: (action) => page.evaluate((a) => window.ondaroProbe.store.dispatch(a), action),
  }
}

// The visible navigation's entries: label, badge text ('' for none) and whether current.
export async function navEntries(page) {
  return page.locator('.navlink:visible, .tab:visible').evaluateAll((links) =>
    links.map((link) => ({
      label: link.querySelector('span:not(.count):not(.cnt)').textContent,
      badge: link.querySelector('.count, .cnt')?.textContent ?? '',
      current: link.getAttribute('aria-current') === 'page',
    })),
  )
}

export function viewAs(page, viewerId) {
  return page.getByLabel('Viewing as').selectOption(viewerId)
}

// Goes to the path as a link would, and returns once the page has drawn what it shows
// there (redirects included).
export async function goToPath(page, path) {
  await page.evaluate(
    (p) =>
      new Promise((resolve) => {
        if (location.hash === `#${p}`) return resolve()
        addEventListener('hashchange', () => requestAnimationFrame(() => resolve()), { once: true })
        location.hash = p
      }),
    path,
  )
}

export function currentHash(page) {
  return page.evaluate(() => location.hash)
}

export function shownScreen(page) {
  return page.locator('main.content').getAttribute('data-screen')
}

// Waits until the address shows the hash and the content the screen, then tells what
// they are, so an assertion can compare and name what was shown instead.
export async function settleOn(page, hash, screen) {
  const shown = () => page.evaluate(() => ({ hash: location.hash, screen: document.querySelector('main.content')?.dataset.screen }))
  try {
    await page.waitForFunction(
      ([h, s]) => location.hash === h && document.querySelector('main.content')?.dataset.screen === s,
      [hash, screen],
      { timeout: 2000 },
    )
  } catch {
    // The comparison that follows reports what the page shows.
  }
  return shown()
}
