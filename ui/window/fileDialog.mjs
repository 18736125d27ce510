// The desktop's own file dialog, answered as a person does with the keyboard: WebDriver
// reaches only the web view, so xdotool finds the dialog on the test's display by its
// title, gives it the keyboard, types the whole path and presses Return. In GTK's chooser a
// path that starts with "/" goes to the location field, in the open dialog as in the save
// dialog's name field.
import { execFile } from 'node:child_process'
import { promisify } from 'node:util'
import { waitUntil } from './deadline.mjs'

const run = promisify(execFile)

function xdotool(display, args) {
  return run('xdotool', args, { env: { ...process.env, DISPLAY: display }, timeout: 10_000 }).then(({ stdout }) => stdout.trim())
}

// The id of the visible window titled exactly `title`, once there is one.
export function dialogWindow(display, title) {
  return waitUntil(
    () => xdotool(display, ['search', '--onlyvisible', '--name', `^${title}$`]).then((ids) => ids.split('\n')[0], () => null),
    { timeout: 20_000, interval: 200, message: `no dialog titled “${title}” opened` },
  )
}

// Chooses `path` in the dialog titled `title`; resolves once the dialog has gone.
export async function chooseInDialog(display, title, path) {
  const id = await dialogWindow(display, title)
  await xdotool(display, ['windowfocus', '--sync', id])
  // The save dialog offers a name, selected: typing replaces it.
  await xdotool(display, ['key', '--clearmodifiers', 'ctrl+a'])
  await xdotool(display, ['type', '--delay', '30', path])
  // The chooser may still be completing the typed path when Return comes, and take that
  // Return for the completion: as a person would, press it again while the dialog stays.
  const gone = () => xdotool(display, ['search', '--onlyvisible', '--name', `^${title}$`]).then(() => false, () => true)
  await new Promise((resume) => setTimeout(resume, 300))
  for (let press = 0; press < 4; press++) {
    await xdotool(display, ['key', 'Return'])
    const closed = await waitUntil(gone, { timeout: 3_000, interval: 100, message: '' }).then(() => true, () => false)
    if (closed) return
  }
  throw new Error(`the dialog “${title}” did not close on Return`)
}
