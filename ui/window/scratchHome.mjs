// A home of its own for one run of the window tests: WebKit, Mesa, dconf and the host's
// own data write there, never into the user's folders.
import { chmodSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'

const XDG_FOLDERS = {
  XDG_DATA_HOME: 'data',
  XDG_CONFIG_HOME: 'config',
  XDG_CACHE_HOME: 'cache',
  XDG_STATE_HOME: 'state',
  XDG_RUNTIME_DIR: 'run',
}

export function makeScratchHome() {
  const root = mkdtempSync(join(tmpdir(), 'ondaro-window-'))
  const env = { HOME: join(root, 'home') }
  for (const [name, folder] of Object.entries(XDG_FOLDERS)) env[name] = join(root, folder)
  for (const folder of Object.values(env)) mkdirSync(folder)
  chmodSync(env.XDG_RUNTIME_DIR, 0o700)
  let businesses = 0
  return {
    root,
    env,
    // A data folder no window has used yet.
    freshDataDir() {
      businesses += 1
      return join(root, `businesses-${businesses}`)
    },
    remove() {
      rmSync(root, { recursive: true, force: true })
    },
  }
}
