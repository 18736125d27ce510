import type { Core } from '../bridge/core'
import { createCoreStore, type CoreStore } from '../bridge/store'
import type { KeptBusinessContents } from '../keep/hostChannel'
import { syncChannel, type KeptSync } from './syncChannel'
import { syncDriver, type SyncCore } from './syncDriver'
import type { SyncSession } from './syncSession'
import { createSyncStatus } from './syncStatus'

// Builds a connected business's state in the core: the confirmed snapshot, the confirmed
// entries since, and this device's own actions still waiting. Gives the core's message
// when it could not.
export function buildConnectedState(core: Core & SyncCore, contents: KeptBusinessContents, sync: KeptSync): string {
  return core.openConnected(contents.snapshot, `[${contents.journal.join(',')}]`, sync)
}

// The store of a connected business, with the driver between the core and the host, and
// the session the screens read who is signed in from. The device is its person's: the
// screens are theirs from the start.
export function openConnected(
  core: Core & SyncCore,
  businessId: string,
  contents: KeptBusinessContents,
  sync: KeptSync,
): { store: CoreStore; session: SyncSession } {
  const channel = syncChannel()
  if (!channel) throw new Error('only the desktop application connects a business to a server')
  const status = createSyncStatus(core.syncWaiting())
  let store: CoreStore | undefined
  const driver = syncDriver({
    core,
    channel,
    businessId,
    status,
    journalLength: contents.journal.length,
    changed: () => store?.changedOutside(),
  })
  store = createCoreStore(core, driver.record)
  store.dispatch({ type: 'SET_VIEWER', id: sync.person })
  return { store, session: { businessId, address: sync.address, person: sync.person, channel, status } }
}
