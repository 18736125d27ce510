// One real Ondaro window under a WebDriver session, with the few moves its tests make:
// open a route on a sample or a kept business, find by CSS, read, click, type, run script
// in the page, resize, take a screenshot, close. Every step has a deadline.
import { By, until } from 'selenium-webdriver'
import { mkdirSync, writeFileSync } from 'node:fs'
import { dirname } from 'node:path'
import { waitUntil, withDeadline } from './deadline.mjs'
import { livingMembers } from './processGroup.mjs'

const APP_ORIGIN = 'ondaro://app'
const STEP = 20_000
// A start on a busy machine: the web process, the page's script and its WebAssembly core.
const STARTUP = 30_000
// What WebDriver says of a script whose page was unloaded before it answered.
const LEFT_THE_PAGE = /before the unload event/

// The address of `route` on the sample `demo` or the kept business `business`.
function appUrl({ demo, business, route = '/' } = {}) {
  const query = new URLSearchParams()
  if (demo !== undefined) query.set('demo', demo)
  if (business !== undefined) query.set('business', business)
  const search = query.size ? `?${query}` : ''
  return `${APP_ORIGIN}/index.html${search}#${route}`
}

// A script that runs `fn` in the page with the script's arguments and settles WebDriver's
// callback with its awaited value or its failure. The function's text goes into the script
// itself: the page's policy forbids eval, and WebDriver's own evaluation is not bound by it.
function evaluation(fn) {
  return `const done = arguments[arguments.length - 1];
const args = Array.prototype.slice.call(arguments, 0, -1);
Promise.resolve()
  .then(() => (${fn}).apply(null, args))
  .then(
    (value) => done({ value: value === undefined ? null : value }),
    (error) => done({ error: error instanceof Error ? error.message : JSON.stringify(error) }),
  );`
}

function startLayoutTicks(lifetime) {
  const ticks = Symbol.for('ondaro.windowTests.layoutTicks')
  const pixel = document.createElement('div')
  pixel.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;pointer-events:none'
  document.body.append(pixel)
  const timer = setInterval(() => {
    pixel.style.width = pixel.style.width === '1px' ? '2px' : '1px'
  }, 50)
  const stop = () => {
    clearInterval(timer)
    pixel.remove()
  }
  setTimeout(stop, lifetime)
  window[ticks] = stop
}

function stopLayoutTicks() {
  window[Symbol.for('ondaro.windowTests.layoutTicks')]?.()
}

export class AppWindow {
  #session
  #group
  #binary
  #hosts = []
  #closed = false

  constructor(session, { dataDir, group, binary }) {
    this.#session = session
    this.#group = group
    this.#binary = binary
    this.dataDir = dataDir
  }

  async start() {
    await this.#step(this.#session.manage().setTimeouts({ script: STEP, pageLoad: STEP, implicit: 0 }), 'setting timeouts')
    this.#hosts = livingMembers(this.#group).filter((member) => member.exe === this.#binary)
    if (this.#hosts.length !== 1) throw new Error(`expected one host process under the driver, found ${this.#hosts.length}`)
    return this.waitForStartup()
  }

  // The WebDriver session itself, for what the helpers do not cover.
  get session() {
    return this.#session
  }

  async open(place = {}) {
    await this.goto(appUrl(place))
    return this.waitForStartup()
  }

  async goto(url) {
    await this.#step(this.#session.get(url), `loading ${url}`)
  }

  // Waits until the page has drawn its shell ({ shell: true }) or the line that says why it
  // could not ({ failure }).
  async waitForStartup() {
    return this.waitFor(
      () => {
        if (document.querySelector('.shell')) return { shell: true }
        const failure = document.querySelector('.loadfail')
        return failure ? { failure: failure.textContent } : null
      },
      [],
      'the page drew neither its shell nor its failure line',
      STARTUP,
    )
  }

  // The value of `fn(...args)` run in the page, awaited; a page error fails the test with it.
  async evaluate(fn, ...args) {
    const outcome = await this.#step(this.#session.executeAsyncScript(evaluation(fn), ...args), 'running a script in the page')
    if ('error' in outcome) throw new Error(`the page's script failed: ${outcome.error}`)
    return outcome.value
  }

  // Runs `fn(...args)` in the page until it gives something truthy, and returns that.
  // A script cut short by the page going to another address counts as "not yet".
  async waitFor(fn, args, message, timeout = 10_000) {
    const attempt = () =>
      this.evaluate(fn, ...args).catch((error) => {
        if (LEFT_THE_PAGE.test(error.message)) return null
        throw error
      })
    return waitUntil(attempt, { timeout, interval: 50, message })
  }

  async find(css, timeout = 10_000) {
    return this.#step(
      this.#session.wait(until.elementLocated(By.css(css)), timeout, `nothing matches ${css}`),
      `finding ${css}`,
    )
  }

  async text(css) {
    const element = await this.find(css)
    return this.#step(element.getText(), `reading ${css}`)
  }

  // A real click: WebKit scrolls the element into view and sends the mouse events itself.
  async click(css) {
    const element = await this.find(css)
    await this.#step(element.click(), `clicking ${css}`)
  }

  async type(css, text) {
    const element = await this.find(css)
    await this.#step(element.sendKeys(text), `typing into ${css}`)
  }

  // Gives the page a viewport of width × height, whatever frame the window has around it.
  async resize(width, height) {
    const windowRect = this.#session.manage().window()
    await this.#step(windowRect.setRect({ width, height }), `resizing to ${width} × ${height}`)
    const inner = await this.evaluate(() => [innerWidth, innerHeight])
    if (inner[0] !== width || inner[1] !== height) {
      await this.#step(
        windowRect.setRect({ width: 2 * width - inner[0], height: 2 * height - inner[1] }),
        `resizing to ${width} × ${height} inside the frame`,
      )
    }
    await this.waitFor(
      (w, h) => innerWidth === w && innerHeight === h,
      [width, height],
      () => `the page did not get a ${width} × ${height} viewport`,
    )
  }

  // Writes what the window shows to `file` as a PNG; its size in pixels.
  async screenshot(file) {
    // Without GPU compositing, WebKit answers a screenshot only after the page next lays
    // something out, and a page at rest lays out nothing: an invisible pixel changes size
    // while the screenshot is taken.
    await this.evaluate(startLayoutTicks, STEP)
    let png
    try {
      png = Buffer.from(await this.#step(this.#session.takeScreenshot(), 'taking a screenshot'), 'base64')
    } finally {
      await this.evaluate(stopLayoutTicks)
    }
    mkdirSync(dirname(file), { recursive: true })
    writeFileSync(file, png)
    return { width: png.readUInt32BE(16), height: png.readUInt32BE(20) }
  }

  // Ends the session; the host must close its window and exit.
  async close() {
    if (this.#closed) return
    this.#closed = true
    await this.#step(this.#session.quit(), 'ending the session')
    const pids = this.#hosts.map((host) => host.pid)
    await waitUntil(() => !livingMembers(this.#group).some((member) => pids.includes(member.pid)), {
      timeout: 10_000,
      message: `the host (pid ${pids}) still runs after its session ended`,
    })
  }

  // WebDriver's own errors often carry no message: each says which step failed, and how.
  #step(promise, what) {
    return withDeadline(promise, STEP + 5_000, `WebDriver, ${what}`).catch((error) => {
      throw new Error(`WebDriver, ${what}: ${error.name}${error.message ? ` ${error.message}` : ''}`, { cause: error })
    })
  }
}
