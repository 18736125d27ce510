import type { Core } from '../bridge/core'
import { hostMessage } from '../keep/hostChannel'
import { SNAPSHOT_EVERY } from '../keep/keptJournal'
import { currentPath, replacePath } from '../shell/router'
import type { MovedRouteView } from '../shell/viewModels'
import type { KeptSync, PendingPush, SyncChannel, SyncEvent } from './syncChannel'
import type { SyncStatus } from './syncStatus'

// After the host refused a batch, or failed to say what happened, the next try waits this long.
const RETRY_MS = 2000

// The server's answers the core takes in: the rest are the host's own or answer a command.
export type ServerAnswer = Extract<SyncEvent, { type: 'applied' | 'refused' | 'welcome' }>

function isServerAnswer(event: SyncEvent): event is ServerAnswer {
  return event.type === 'applied' || event.type === 'refused' || event.type === 'welcome'
}

// The core's doors for a connected business.
export interface SyncCore {
  // Opens it from the confirmed snapshot's bytes, the confirmed journal since (a JSON
  // array of {action, at, by, seq} as text) and keep_open's word on the connection:
  // empty text when it opened, else the message that says why not.
  openConnected(snapshot: Uint8Array, journalText: string, sync: KeptSync): string
  // The push the last dispatch gave, or null when it changed only this device's parts.
  syncPush(): PendingPush | null
  syncReceive(answer: ServerAnswer): { changed: boolean; moved: [string, string][] }
  // This device's own actions the server has not decided yet.
  syncWaiting(): number
  syncSeq(): number
  // The confirmed state as a snapshot, in base64.
  saveConfirmed(): string
}

interface DriverOptions {
  core: Core & SyncCore
  channel: SyncChannel
  businessId: string
  status: SyncStatus
  // How many confirmed entries the host holds after its newest snapshot.
  journalLength: number
  // Whoever draws from the state hears that an answer from the server changed it.
  changed: () => void
}

// A connected business's traffic between the core and the host. Every action the core
// gives a push for goes to the host's outbox, in batches: what arrives while a batch is
// being handed over goes with the next. Meanwhile every answer the server sent is fed to
// the core as it comes, and the connection's state to the status line. Nothing here
// waits for the server: the page shows each action at once, and offline the outbox
// simply grows.
export function syncDriver({ core, channel, businessId, status, journalLength, changed }: DriverOptions) {
  let outbox: PendingPush[] = []
  let handing = false
  let handOver: ReturnType<typeof setTimeout> | undefined
  let sinceSnapshot = journalLength
  let snapshotting = false

  const sayWaiting = () => status.update({ waiting: core.syncWaiting() })

  const hand = async () => {
    if (handing || outbox.length === 0) return
    handing = true
    const batch = outbox
    outbox = []
    try {
      await channel.push(businessId, batch)
      handing = false
      void hand()
    } catch {
      // Not in the outbox yet: it goes again, ahead of whatever came since.
      outbox = [...batch, ...outbox]
      handing = false
      setTimeout(() => void hand(), RETRY_MS)
    }
  }

  // The host keeps the confirmed state from time to time, so that opening the business
  // never replays more than about SNAPSHOT_EVERY entries.
  const keepConfirmed = async () => {
    if (snapshotting) return
    snapshotting = true
    const seq = core.syncSeq()
    try {
      await channel.snapshot(businessId, seq, core.saveConfirmed())
      sinceSnapshot = 0
    } catch {
      // The journal the host holds is whole without it; the next entry tries again.
    } finally {
      snapshotting = false
    }
  }

  // The thread on screen follows its order when the server gave the order another id.
  const followMoved = (moved: [string, string][]) => {
    const { path } = JSON.parse(core.viewText('movedRoute', JSON.stringify({ path: currentPath(), moved }))) as MovedRouteView
    if (path !== null) replacePath(path)
  }

  const hear = (event: SyncEvent) => {
    if (event.type === 'connection') return status.update({ connection: event.state, reason: event.reason ?? null })
    if (!isServerAnswer(event)) return
    const received = core.syncReceive(event)
    if (received.changed) changed()
    if (received.moved.length > 0) followMoved(received.moved)
    if (event.type === 'applied') sinceSnapshot += 1
    // A device that starts over from the server's snapshot has its kept copy start from it too.
    const startedOver = event.type === 'welcome' && event.snapshot !== undefined
    if (startedOver || sinceSnapshot >= SNAPSHOT_EVERY) void keepConfirmed()
  }

  const listen = async () => {
    for (;;) {
      let events: SyncEvent[]
      try {
        events = await channel.next(businessId)
      } catch (failure) {
        status.update({ connection: 'offline', reason: hostMessage(failure) })
        await new Promise((resume) => setTimeout(resume, RETRY_MS))
        continue
      }
      for (const event of events) hear(event)
      sayWaiting()
    }
  }
  void listen()

  return {
    // Called after an action changed the state, before anything else is dispatched.
    record() {
      const push = core.syncPush()
      // Only this device's own parts changed (the viewer, a seen mark, a toast).
      if (push === null) return
      outbox.push(push)
      sayWaiting()
      if (handOver !== undefined) return
      handOver = setTimeout(() => {
        handOver = undefined
        void hand()
      }, 0)
    },
  }
}
