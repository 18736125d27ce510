import type { Core, SyncPush } from '../bridge/core'
import type { CoreStore } from '../bridge/store'
import { hostMessage } from '../keep/hostChannel'
import { SNAPSHOT_EVERY } from '../keep/keptJournal'
import { currentPath, replacePath } from '../shell/router'
import type { MovedRouteView } from '../shell/viewModels'
import type { SyncChannel, SyncEvent } from './syncChannel'
import type { SyncStatus } from './syncStatus'

// After the host refused a batch, or failed to say what happened, the next try waits this long.
const RETRY_MS = 2000

interface DriverOptions {
  core: Core
  channel: SyncChannel
  businessId: string
  status: SyncStatus
  // How many confirmed entries the host holds after its newest snapshot.
  journalLength: number
}

// A connected business's traffic between the core and the host. Every push the core
// gives goes to the host's outbox, in batches: what arrives while a batch is being
// handed over goes with the next. Meanwhile every answer the server sent is fed to the
// core as it comes, and the connection's state to the status line. Nothing here waits
// for the server: the page shows each action at once, and offline the outbox grows.
export function syncDriver({ core, channel, businessId, status, journalLength }: DriverOptions) {
  let outbox: SyncPush[] = []
  let handing = false
  let handOver: ReturnType<typeof setTimeout> | undefined
  let sinceSnapshot = journalLength
  let snapshotting = false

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
    const confirmed = core.syncSnapshot()
    if (snapshotting || !confirmed) return
    snapshotting = true
    try {
      await channel.snapshot(businessId, confirmed.seq, confirmed.snapshot)
      sinceSnapshot = 0
    } catch {
      // The journal the host holds is whole without it; the next entry tries again.
    } finally {
      snapshotting = false
    }
  }

  // The thread on screen follows its order when the server gave the order another id.
  const followMoved = (moved: { from: string; to: string }[]) => {
    const view = core.viewText('movedRoute', JSON.stringify({ path: currentPath(), moved }))
    const { path } = JSON.parse(view) as MovedRouteView
    if (path !== null) replacePath(path)
  }

  const hear = (store: CoreStore, event: SyncEvent) => {
    if (event.type === 'connection') return status.update({ connection: event.state, reason: event.reason ?? null })
    if (event.type !== 'applied' && event.type !== 'refused' && event.type !== 'welcome') return
    const received = store.syncReceive(event)
    status.update({ waiting: received.waiting })
    if (received.moved.length > 0) followMoved(received.moved)
    if (event.type === 'applied') sinceSnapshot += 1
    // The host has its kept copy start over from the server's snapshot with the device.
    if (event.type === 'welcome' && event.snapshot !== undefined) sinceSnapshot = 0
    if (sinceSnapshot >= SNAPSHOT_EVERY) void keepConfirmed()
  }

  return {
    // Each push a dispatch made, before anything else is dispatched.
    pushed(push: SyncPush) {
      outbox.push(push)
      status.update({ waiting: core.syncState()?.waiting ?? outbox.length })
      if (handOver !== undefined) return
      handOver = setTimeout(() => {
        handOver = undefined
        void hand()
      }, 0)
    },
    // Hears the host until the page goes: the server's answers go to the store's core.
    async listen(store: CoreStore) {
      for (;;) {
        let events: SyncEvent[]
        try {
          events = await channel.next(businessId)
        } catch (failure) {
          status.update({ connection: 'offline', reason: hostMessage(failure) })
          await new Promise((resume) => setTimeout(resume, RETRY_MS))
          continue
        }
        for (const event of events) hear(store, event)
      }
    },
  }
}
