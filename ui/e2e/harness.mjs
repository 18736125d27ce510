// Serves the built page the way a plain file server does (a path it does not hold
// is a 404) and drives Debian's Chromium over it.
import { preview } from 'vite'
import { chromium } from 'playwright-core'

const CHROMIUM_FLAGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
]

// ONDARO_DIST names another built page to serve instead of ui/dist.
const DIST = process.env.ONDARO_DIST

export async function startPage() {
  const server = await preview({
    preview: { port: 0, strictPort: false, open: false },
    ...(DIST && { build: { outDir: DIST } }),
    logLevel: 'silent',
  })
  const baseUrl = server.resolvedUrls.local[0]
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
    args: CHROMIUM_FLAGS,
  })
  return {
    baseUrl,
    browser,
    async open(path = '', viewport = { width: 1280, height: 860 }) {
      const context = await browser.newContext({ viewport })
      const page = await context.newPage()
      const errors = []
      page.on('pageerror', (error) => errors.push(error.message))
      await page.goto(new URL(path, baseUrl).href)
      return { page, context, errors }
    },
    async close() {
      await browser.close()
      await new Promise((resolve) => server.httpServer.close(resolve))
    },
  }
}
