import { render } from 'preact'
import { startCore } from '../bridge/core'
import { App } from '../shell/App'
import { datasetName, isPlainName } from './datasetName'
import { fontsReady } from './fontsReady'

class DatasetFailure extends Error {}

async function fetchDataset(name: string): Promise<string> {
  const notFound = new DatasetFailure(`dataset ${name} not found`)
  if (!isPlainName(name)) throw notFound
  const response = await fetch(`demos/${encodeURIComponent(name)}.json`)
  if (!response.ok) throw notFound
  return response.text()
}

function showFailure(root: HTMLElement, message: string) {
  const block = document.createElement('div')
  block.className = 'loadfail'
  block.textContent = `Demo dataset failed to load: ${message}`
  root.replaceChildren(block)
}

// Reads the chosen sample, builds the state in the core and draws the application;
// on any failure shows the one line that says why.
export async function loadDataset(root: HTMLElement) {
  const name = datasetName(location.search)
  try {
    const [text, core] = await Promise.all([fetchDataset(name), startCore(), fontsReady()])
    const started = performance.now()
    const error = core.load(text)
    // Read by the start-up benchmark; costs nothing when nobody looks.
    performance.measure('ondaro:build-state', { start: started })
    if (error) throw new DatasetFailure(error)
    root.replaceChildren()
    render(<App core={core} />, root)
  } catch (failure) {
    showFailure(root, failure instanceof Error ? failure.message : String(failure))
  }
}
