import { render } from 'preact'
import { startCore, type Core } from '../bridge/core'
import { createCoreStore, type CoreStore } from '../bridge/store'
import { keepChannel } from '../keep/hostChannel'
import { keptJournal } from '../keep/keptJournal'
import { createKeptStatus, type KeptStatus } from '../keep/keptStatus'
import { App } from '../shell/App'
import { openConnected } from '../sync/openConnected'
import type { SyncSession } from '../sync/syncSession'
import type { Opening, Startup } from './beginStartup'
import { keptBusinessOnScreen, withoutAsOwner } from './businessChoice'

function showFailure(root: HTMLElement, text: string) {
  const block = document.createElement('div')
  block.className = 'loadfail'
  block.textContent = text
  root.replaceChildren(block)
}

function failureText(message: string): string {
  return keptBusinessOnScreen()
    ? `This business could not be opened: ${message}`
    : `Demo dataset failed to load: ${message}`
}

// Builds the state in the core: a sample afresh, a kept business from its snapshot
// and the actions since. Gives the core's message when it could not.
function buildState(core: Core, business: Opening): string {
  if ('demo' in business) return core.load(business.text)
  return core.open(business.contents.snapshot, `[${business.contents.journal.join(',')}]`)
}

function createStore(core: Core, business: Opening, status: KeptStatus): { store: CoreStore; session: SyncSession | null } {
  if ('demo' in business) {
    // Only so that the next start opens this sample again: nothing to lose if it fails.
    keepChannel()?.openedSample(business.demo).catch(() => undefined)
    return { store: createCoreStore(core), session: null }
  }
  const { name, city, journal: since, sync } = business.contents
  // A connected business syncs with the server instead of keeping a journal of its own.
  if (sync) return openConnected(core, business.kept, since.length, sync)
  const journal = keptJournal(core, business.channel, business.kept, since.length, { name, city }, status.set)
  const store = createCoreStore(core, journal.record)
  if (business.asOwner) {
    store.dispatch({ type: 'SET_VIEWER', id: 'owner' })
    history.replaceState(history.state, '', `${withoutAsOwner(location.search)}${location.hash}`)
  }
  return { store, session: null }
}

// Draws the application on the business the address names; on any failure shows the
// one line that says why.
export async function loadDataset(root: HTMLElement, startup: Startup) {
  try {
    const [business, core] = await Promise.all([startup.business, startup.core.then(startCore), startup.fonts])
    const started = performance.now()
    const error = buildState(core, business)
    // Read by the start-up benchmark; costs nothing when nobody looks.
    performance.measure('ondaro:build-state', { start: started })
    if (error) throw new Error(error)
    root.replaceChildren()
    const keptStatus = createKeptStatus()
    const { store, session } = createStore(core, business, keptStatus)
    render(<App store={store} keptStatus={keptStatus} session={session} />, root)
  } catch (failure) {
    showFailure(root, failureText(failure instanceof Error ? failure.message : String(failure)))
  }
}
