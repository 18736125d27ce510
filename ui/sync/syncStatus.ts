import { type Watched, watched } from '../bridge/watched'
import type { ConnectionState } from './syncChannel'

// What the status line of a connected business draws from: the host's word on the
// connection and the core's count of this device's changes not yet confirmed.
export interface SyncState {
  connection: ConnectionState
  reason: string | null
  waiting: number
}

export interface SyncStatus extends Watched<SyncState> {
  update(change: Partial<SyncState>): void
}

const sameState = (a: SyncState, b: SyncState) =>
  a.connection === b.connection && a.reason === b.reason && a.waiting === b.waiting

export function createSyncStatus(waiting: number): SyncStatus {
  const status = watched<SyncState>({ connection: 'connecting', reason: null, waiting }, sameState)
  return { ...status, update: (change) => status.set({ ...status.get(), ...change }) }
}
