import type { Action, Core } from '../bridge/core'
import { hostMessage, type BusinessLabel, type KeepChannel } from './hostChannel'

// A snapshot goes with the batch that takes the journal past this many actions since
// the last one, so opening the business never replays more than about this many.
export const SNAPSHOT_EVERY = 2000
// After a batch the host could not keep, the next try waits this long.
const RETRY_MS = 2000

export interface JournalStatus {
  // The host's word on the last batch it could not keep; null while all is kept.
  failure: string | null
}

function labelNow(core: Core): BusinessLabel {
  const { name, city } = JSON.parse(core.viewText('business', '{}')) as BusinessLabel
  return { name, city }
}

// Hands every action that changed a kept business to the host, in batches: what
// arrives while a batch is being written goes with the next one. The page shows an
// action at once; it is kept when the host has answered. A batch the host refused
// stays, in order, ahead of what comes after, and is tried again.
export function keptJournal(
  core: Core,
  channel: KeepChannel,
  businessId: string,
  // How many actions the host holds after its newest snapshot.
  journalLength: number,
  // The name and city the host lists the business by.
  keptLabel: BusinessLabel,
  onStatus: (status: JournalStatus) => void,
) {
  let pending: string[] = []
  let writing = false
  let sinceSnapshot = journalLength
  let retry: ReturnType<typeof setTimeout> | undefined
  let handOver: ReturnType<typeof setTimeout> | undefined
  let failure: string | null = null

  const report = (next: string | null) => {
    if (next === failure) return
    failure = next
    onStatus({ failure })
  }

  const write = async () => {
    if (writing || pending.length === 0) return
    writing = true
    const batch = pending
    pending = []
    // The snapshot is the state after the batch's last action: taken now, before
    // anything else is dispatched.
    const snapshot = sinceSnapshot + batch.length >= SNAPSHOT_EVERY ? core.save() : undefined
    const label = labelNow(core)
    const relabel = label.name !== keptLabel.name || label.city !== keptLabel.city
    try {
      await channel.append(businessId, { entries: batch, snapshot, ...(relabel && { label }) })
      sinceSnapshot = snapshot === undefined ? sinceSnapshot + batch.length : 0
      keptLabel = label
      report(null)
    } catch (refusal) {
      pending = [...batch, ...pending]
      report(hostMessage(refusal))
      clearTimeout(retry)
      retry = setTimeout(() => void write(), RETRY_MS)
    } finally {
      writing = false
    }
    if (failure === null) void write()
  }

  return {
    // Called after an action changed the state, before anything else is dispatched.
    record(action: Action) {
      pending.push(JSON.stringify({ action, at: core.dispatchClock() }))
      // Handed over in a task of its own, after the page has drawn what the action
      // changed: one task for all the actions that come before it runs.
      if (handOver !== undefined) return
      handOver = setTimeout(() => {
        handOver = undefined
        void write()
      }, 0)
    },
  }
}
