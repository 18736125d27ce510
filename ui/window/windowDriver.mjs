// Drives the real Ondaro window: WebKitWebDriver on a free port, on a private session bus with
// a keyring of its own, in a scratch home, on a display of its own when there is none,
// starting the built host with --automation and a fresh data folder for each window.
// Everything started here ends in stop().
import { Builder } from 'selenium-webdriver'
import { existsSync, realpathSync } from 'node:fs'
import { createServer } from 'node:net'
import { fileURLToPath } from 'node:url'
import { AppWindow } from './appWindow.mjs'
import { waitUntil, withDeadline } from './deadline.mjs'
import { findDisplay } from './display.mjs'
import { livingMembers, startGroup } from './processGroup.mjs'
import { makeScratchHome } from './scratchHome.mjs'

const DEFAULT_HOST = fileURLToPath(new URL('../../build/native/host/ondaro', import.meta.url))
// The name WebKit reports for the application: its identifier, the program's name.
const BROWSER_NAME = 'com.vandelt.ondaro'

export function hostBinary() {
  const binary = process.env.ONDARO_HOST_BINARY || DEFAULT_HOST
  if (!existsSync(binary)) {
    throw new Error(`no host executable at ${binary}: build the target ondaro, or set ONDARO_HOST_BINARY`)
  }
  return realpathSync(binary)
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer()
    server.on('error', reject)
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address()
      server.close(() => resolve(port))
    })
  })
}

// `environment(scratch)` may add to what the hosts start with, in folders of the scratch home.
export async function startWindowDriver({ environment = () => ({}) } = {}) {
  const binary = hostBinary()
  const scratch = makeScratchHome()
  const ended = []
  const stop = async () => {
    const problems = []
    for (const end of ended.reverse()) {
      try {
        await end()
      } catch (error) {
        problems.push(error.message)
      }
    }
    scratch.remove()
    if (problems.length) throw new Error(`the window tests left processes behind: ${problems.join('; ')}`)
  }
  try {
    const { display, end: endDisplay } = await findDisplay({ ...process.env, ...scratch.env })
    ended.push(endDisplay)
    const env = { ...process.env, ...scratch.env, ...environment(scratch), DISPLAY: display }
    delete env.WAYLAND_DISPLAY
    const port = await freePort()
    // The session bus carries an unlocked keyring of its own, where a signed-in business
    // keeps its session.
    const withKeyring = [
      'printf ondaro-test-keyring | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null &',
      'gdbus wait --session --timeout 10 org.freedesktop.secrets || { echo "the keyring did not start" >&2; exit 1; }',
      `exec WebKitWebDriver --port=${port}`,
    ].join('\n')
    const driver = startGroup('dbus-run-session', ['--', 'bash', '-c', withKeyring], { env })
    ended.push(driver.end)
    const server = `http://127.0.0.1:${port}`
    const runningHosts = () => livingMembers(driver.id).filter((member) => member.exe === binary)
    await waitUntil(
      async () => {
        if (driver.exited()) throw new Error(`WebKitWebDriver ended at start: ${driver.output()}`)
        return fetch(`${server}/status`).then((answer) => answer.ok, () => false)
      },
      { timeout: 15_000, message: `WebKitWebDriver did not answer on port ${port}` },
    )
    return {
      scratch,
      // The X display the windows open on, for a tool that drives a desktop dialog.
      display,
      // Starts the host with --automation, a fresh data folder unless `dataDir` names one,
      // and `args` after them; `automation: false` leaves the switch out.
      async openWindow({ args = [], dataDir = scratch.freshDataDir(), automation = true } = {}) {
        const hostArgs = [...(automation ? ['--automation'] : []), '--data-dir', dataDir, ...args]
        const what = `opening a WebDriver session on ${binary} ${hostArgs.join(' ')}`
        const session = await withDeadline(
          new Builder()
            .usingServer(server)
            .withCapabilities({ browserName: BROWSER_NAME, 'webkitgtk:browserOptions': { binary, args: hostArgs } })
            .build(),
          30_000,
          what,
        ).catch((error) => {
          throw new Error(`${what}: ${error.message}\nWebKitWebDriver said: ${driver.output().slice(-2000)}`, { cause: error })
        })
        const window = new AppWindow(session, { dataDir, group: driver.id, binary })
        try {
          await window.start()
        } catch (error) {
          // The next window needs the driver free of this session.
          await window.close().catch(() => undefined)
          throw error
        }
        return window
      },
      // The host processes running under the driver now.
      runningHosts,
      // Kills the one host running as a power cut would, with no chance to close anything,
      // and waits until it is gone.
      async killHost() {
        const hosts = runningHosts()
        if (hosts.length !== 1) throw new Error(`expected one host to kill, found ${hosts.length}`)
        process.kill(hosts[0].pid, 'SIGKILL')
        await waitUntil(() => runningHosts().length === 0, { timeout: 10_000, message: 'the killed host still runs' })
      },
      stop,
    }
  } catch (error) {
    await stop().catch(() => undefined)
    throw error
  }
}
