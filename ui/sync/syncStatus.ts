import { useEffect, useState } from 'preact/hooks'
import type { ConnectionState } from './syncChannel'

// What the status line of a connected business draws from: the host's word on the
// connection and the core's count of this device's changes not yet confirmed.
export interface SyncState {
  connection: ConnectionState
  reason: string | null
  waiting: number
}

export interface SyncStatus {
  update(change: Partial<SyncState>): void
  get(): SyncState
  subscribe(listener: () => void): () => void
}

export function createSyncStatus(waiting: number): SyncStatus {
  let current: SyncState = { connection: 'connecting', reason: null, waiting }
  const listeners = new Set<() => void>()
  return {
    update(change) {
      const next = { ...current, ...change }
      if (next.connection === current.connection && next.reason === current.reason && next.waiting === current.waiting) return
      current = next
      for (const listener of [...listeners]) listener()
    },
    get: () => current,
    subscribe(listener) {
      listeners.add(listener)
      return () => listeners.delete(listener)
    },
  }
}

export function useSyncStatus(source: SyncStatus): SyncState {
  const [state, setState] = useState(source.get())
  useEffect(() => {
    setState(source.get())
    return source.subscribe(() => setState(source.get()))
  }, [source])
  return state
}
