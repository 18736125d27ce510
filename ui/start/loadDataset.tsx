import { render } from 'preact'
import { startCore } from '../bridge/core'
import { App } from '../shell/App'
import type { Startup } from './beginStartup'

function showFailure(root: HTMLElement, message: string) {
  const block = document.createElement('div')
  block.className = 'loadfail'
  block.textContent = `Demo dataset failed to load: ${message}`
  root.replaceChildren(block)
}

// Builds the state in the core from the chosen sample and draws the application;
// on any failure shows the one line that says why.
export async function loadDataset(root: HTMLElement, startup: Startup) {
  try {
    const [text, core] = await Promise.all([startup.dataset, startup.core.then(startCore), startup.fonts])
    const started = performance.now()
    const error = core.load(text)
    // Read by the start-up benchmark; costs nothing when nobody looks.
    performance.measure('ondaro:build-state', { start: started })
    if (error) throw new Error(error)
    root.replaceChildren()
    render(<App core={core} />, root)
  } catch (failure) {
    showFailure(root, failure instanceof Error ? failure.message : String(failure))
  }
}
