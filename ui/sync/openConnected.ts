import type { Core } from '../bridge/core'
import { createCoreStore, type CoreStore } from '../bridge/store'
import { syncChannel, type KeptSync } from './syncChannel'
import { syncDriver } from './syncDriver'
import type { SyncSession } from './syncSession'
import { createSyncStatus } from './syncStatus'

// The store of a business connected to a server, its confirmed state and journal already
// open in the core: the core starts syncing with what the host said of the connection,
// the driver goes between the core and the host, and the session tells the screens who
// is signed in. Throws the core's message when it could not start.
export function openConnected(
  core: Core,
  businessId: string,
  journalLength: number,
  sync: KeptSync,
): { store: CoreStore; session: SyncSession } {
  const channel = syncChannel()
  if (!channel) throw new Error('only the desktop application connects a business to a server')
  const { person, device, seq, nextCid, pending } = sync
  const refusal = core.syncStart({ person, device, seq, nextCid, pending })
  if (refusal) throw new Error(refusal)
  const status = createSyncStatus(core.syncState()?.waiting ?? pending.length)
  const driver = syncDriver({ core, channel, businessId, status, journalLength })
  const store = createCoreStore(core, undefined, driver.pushed)
  void driver.listen(store)
  return { store, session: { businessId, address: sync.address, person, channel, status } }
}
