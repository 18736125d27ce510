// The desktop host's commands for a business connected to a server, typed. The host
// holds the connection and the session; the page names the business by the id of its
// kept copy and hands over what the core decided.
import type { Action, SyncPush } from '../bridge/core'

// keep_open's word on a connected business.
export interface KeptSync {
  address: string
  business: string
  person: string
  device: number
  seq: number
  nextCid: number
  pending: SyncPush[]
}

export type ConnectionState = 'connecting' | 'connected' | 'offline'

export type SyncEvent =
  | { type: 'applied'; seq: number; by: string; device: number; cid: number; at: number; action: Action }
  | { type: 'refused'; cid: number; text?: string }
  | {
      type: 'welcome'
      business: string
      name: string
      city: string
      device: number
      person: string
      seq: number
      session?: string
      snapshot?: string
    }
  | { type: 'invited'; person: string; code: string; expires: number }
  | { type: 'revoked'; person: string }
  | { type: 'connection'; state: ConnectionState; reason?: string }

export interface Invitation {
  code: string
  expires: number
}

export interface SyncChannel {
  // Uploads the business as the server's first snapshot; from then on it is connected.
  connect(id: string, address: string, snapshot: string): Promise<void>
  // Joins with an invite code: the id of the new kept business, connected, to open.
  join(address: string, code: string): Promise<string>
  // Resolves with the number of actions waiting for the server once they are in the outbox.
  push(id: string, pushes: SyncPush[]): Promise<number>
  // Waits until there is something to hear.
  next(id: string): Promise<SyncEvent[]>
  // The confirmed state as of `seq`: the host drops the journal up to it.
  snapshot(id: string, seq: number, snapshot: string): Promise<void>
  invite(id: string, person: string): Promise<Invitation>
  // Ends the person's codes and sessions.
  revoke(id: string, person: string): Promise<void>
}

export function syncChannel(): SyncChannel | null {
  const host = window.ondaroHost
  if (!host) return null
  return {
    connect: async (id, address, snapshot) => {
      await host.invoke('sync_connect', { id, address, snapshot })
    },
    join: async (address, code) => ((await host.invoke('sync_join', { address, code })) as { id: string }).id,
    push: async (id, pushes) => ((await host.invoke('sync_push', { id, pushes })) as { waiting: number }).waiting,
    next: async (id) => ((await host.invoke('sync_next', { id })) as { events: SyncEvent[] }).events,
    snapshot: async (id, seq, snapshot) => {
      await host.invoke('sync_snapshot', { id, seq, snapshot })
    },
    invite: async (id, person) => (await host.invoke('sync_invite', { id, person })) as Invitation,
    revoke: async (id, person) => {
      await host.invoke('sync_revoke', { id, person })
    },
  }
}
