// The desktop host's commands for kept businesses, typed. The page names a business
// by the id the host gave it; where the files are is the host's business alone. In a
// plain browser there is no host: nothing can be kept there.

import type { KeptSync } from '../sync/syncChannel'

// What the picker lists a business by.
export interface BusinessLabel {
  name: string
  city: string
}

export interface KeptBusinessLabel extends BusinessLabel {
  id: string
}

// Actions handed over together: kept all or none.
export interface KeptBatch {
  entries: string[]
  // The state after the last of them, in base64 as the core's save gives it.
  snapshot?: string
  // The business's name and city after them, when they changed.
  label?: BusinessLabel
}

export interface KeptBusinessContents {
  name: string
  city: string
  snapshot: Uint8Array
  // The actions after the snapshot, each as the JSON text the page handed over; for a
  // connected business, the confirmed entries the server sent.
  journal: string[]
  count: number
  // Present for a business connected to a server.
  sync?: KeptSync
}

// keep_open's answer: the snapshot, which can be megabytes, is fetched apart as bytes
// from the address the host gives. It names the dataset as loaded, which the host keeps
// apart, rather than bringing it.
type OpenAnswer = Omit<KeptBusinessContents, 'snapshot'> & { snapshotAt: string }

async function fetchSnapshot(address: string): Promise<Uint8Array> {
  const response = await fetch(address).catch(() => null)
  if (!response?.ok) throw new Error('the host did not hand over the business’s snapshot')
  return new Uint8Array(await response.arrayBuffer())
}

export type LastOpen = { kept: string } | { demo: string } | null

interface HostBridge {
  invoke(name: string, args?: Record<string, unknown>): Promise<unknown>
}

declare global {
  interface Window {
    ondaroHost?: HostBridge
  }
}

export interface KeepChannel {
  list(): Promise<KeptBusinessLabel[]>
  // The snapshot in base64, as the core's save gives it. One that names its dataset
  // rather than bringing it takes the dataset of the business open in this window.
  create(name: string, city: string, snapshot: string): Promise<string>
  open(id: string): Promise<KeptBusinessContents>
  // Resolves with the number of actions kept once the batch is durable.
  append(id: string, batch: KeptBatch): Promise<number>
  openedSample(name: string): Promise<void>
}

// The host's refusal carries its own message; anything else is said as it is.
export function hostMessage(failure: unknown): string {
  if (typeof failure === 'string') return failure
  if (failure instanceof Error) return failure.message
  return String(failure)
}

export function keepChannel(): KeepChannel | null {
  const host = window.ondaroHost
  if (!host) return null
  return {
    list: async () => (await host.invoke('keep_list')) as KeptBusinessLabel[],
    create: async (name, city, snapshot) => ((await host.invoke('keep_create', { name, city, snapshot })) as { id: string }).id,
    open: async (id) => {
      const { snapshotAt, ...contents } = (await host.invoke('keep_open', { id })) as OpenAnswer
      return { ...contents, snapshot: await fetchSnapshot(snapshotAt) }
    },
    append: async (id, { entries, snapshot, label }) =>
      ((await host.invoke('keep_append', { id, entries, ...(snapshot !== undefined && { snapshot }), ...label })) as { count: number })
        .count,
    openedSample: async (name) => {
      await host.invoke('keep_opened_demo', { name })
    },
  }
}
