import { useEffect, useState } from 'preact/hooks'
import type { JournalStatus } from './keptJournal'

// Whether the host is keeping up with a kept business, for whoever shows it.
export interface KeptStatus {
  set(status: JournalStatus): void
  get(): JournalStatus
  subscribe(listener: () => void): () => void
}

export function createKeptStatus(): KeptStatus {
  let current: JournalStatus = { failure: null }
  const listeners = new Set<() => void>()
  return {
    set(status) {
      current = status
      for (const listener of [...listeners]) listener()
    },
    get: () => current,
    subscribe(listener) {
      listeners.add(listener)
      return () => listeners.delete(listener)
    },
  }
}

export function useKeptStatus(source: KeptStatus): JournalStatus {
  const [status, setStatus] = useState(source.get())
  useEffect(() => {
    setStatus(source.get())
    return source.subscribe(() => setStatus(source.get()))
  }, [source])
  return status
}
