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
  // In the open dialog the first "/" brings up the location field, which takes keys only
  // once it is up: a key typed straight after it is lost ("/tmp" arrives as "/mp").
  await xdotool(display, ['type', path.slice(0, 1)])
  await new Promise((resume) => setTimeout(resume, 500))
  await xdotool(display, ['type', '--delay', '30', path.slice(1)])
  await xdotool(display, ['key', 'Return'])
  await waitUntil(
    () => xdotool(display, ['search', '--onlyvisible', '--name', `^${title}$`]).then(() => false, () => true),
    { timeout: 10_000, interval: 100, message: `the dialog “${title}” did not close on Return` },
  )
}
