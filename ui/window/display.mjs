// The X display the window opens on: the one the tests run under, else an Xvfb of their own,
// large enough for the window at its full 1280 × 860 and wider.
import { withDeadline } from './deadline.mjs'
import { startGroup } from './processGroup.mjs'

export async function findDisplay(env) {
  if (process.env.DISPLAY) return { display: process.env.DISPLAY, end: async () => {} }
  // Without -noreset the server resets whenever its last client leaves, dropping a client
  // that connects meanwhile.
  const server = startGroup('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp', '-noreset'], {
    env,
    extraPipes: 1,
  })
  const number = new Promise((resolve, reject) => {
    let text = ''
    server.child.stdio[3].setEncoding('utf8').on('data', (chunk) => {
      text += chunk
      if (text.includes('\n')) resolve(text.trim())
    })
    server.exit.then(() => reject(new Error(`Xvfb ended before it opened a display: ${server.output()}`)))
  })
  try {
    return { display: `:${await withDeadline(number, 10_000, 'starting Xvfb')}`, end: server.end }
  } catch (error) {
    await server.end()
    throw error
  }
}
