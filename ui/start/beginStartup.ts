import { compileCore } from '../bridge/compileCore'
import { datasetName } from './datasetName'
import { fetchDataset } from './fetchDataset'
import { fontsReady } from './fontsReady'

// What the first drawing waits for, asked for before the application's own code has
// arrived: the core is the longest of them.
export interface Startup {
  dataset: Promise<string>
  core: Promise<WebAssembly.Module>
  fonts: Promise<void>
}

export function beginStartup(): Startup {
  const startup = {
    dataset: fetchDataset(datasetName(location.search)),
    core: compileCore(),
    fonts: fontsReady(),
  }
  // A failure is shown once the application's code has arrived; until then it is
  // not an unhandled one.
  for (const pending of [startup.dataset, startup.core]) pending.catch(() => undefined)
  return startup
}
