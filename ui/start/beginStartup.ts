import { compileCore } from '../bridge/compileCore'
import { keepChannel, type KeepChannel, type KeptBusinessContents } from '../keep/hostChannel'
import { businessChoice, type BusinessChoice } from './businessChoice'
import { fetchDataset } from './fetchDataset'
import { fontsReady } from './fontsReady'

// The business to draw: a sample's dataset text, or a kept business's snapshot and
// the actions kept since.
export type Opening =
  | { demo: string; text: string }
  | { kept: string; asOwner: boolean; contents: KeptBusinessContents; channel: KeepChannel }

// What the first drawing waits for, asked for before the application's own code has
// arrived: the core is the longest of them.
export interface Startup {
  business: Promise<Opening>
  core: Promise<WebAssembly.Module>
  fonts: Promise<void>
}

async function open(choice: BusinessChoice): Promise<Opening> {
  if ('demo' in choice) return { demo: choice.demo, text: await fetchDataset(choice.demo) }
  const channel = keepChannel()
  if (!channel) throw new Error('only the desktop application keeps businesses')
  return { ...choice, contents: await channel.open(choice.kept), channel }
}

export function beginStartup(): Startup {
  const startup = {
    business: open(businessChoice(location.search)),
    core: compileCore(),
    fonts: fontsReady(),
  }
  // A failure is shown once the application's code has arrived; until then it is
  // not an unhandled one.
  for (const pending of [startup.business, startup.core]) pending.catch(() => undefined)
  return startup
}
