import { createContext, type ComponentChildren } from 'preact'
import { useContext } from 'preact/hooks'
import type { SyncChannel } from './syncChannel'
import type { SyncStatus } from './syncStatus'

// The business on screen as this device is signed in to it on a server.
export interface SyncSession {
  businessId: string
  address: string
  person: string
  channel: SyncChannel
  status: SyncStatus
}

const SessionContext = createContext<SyncSession | null>(null)

export function SyncSessionProvider({ session, children }: { session: SyncSession | null; children: ComponentChildren }) {
  return <SessionContext.Provider value={session}>{children}</SessionContext.Provider>
}

// Null on a sample and on a kept business that is not connected.
export function useSyncSession(): SyncSession | null {
  return useContext(SessionContext)
}
