import type { Action, Core, SyncPush, SyncReceived } from './core'
import type { ViewModels, ViewName } from './views'

// The page's one line to the state: every dispatch goes through here, and whoever
// draws from the state hears when an action changed it.
export interface CoreStore {
  view<N extends ViewName>(name: N, params?: Record<string, unknown>): ViewModels[N]
  // The view model as the core's JSON text, for whoever keeps its own last reading.
  viewText(name: string, paramsText: string): string
  dispatch(action: Action): boolean
  // A server event for a synced business (see Core.syncReceive); whoever draws hears
  // when it changed the state.
  syncReceive(event: unknown): SyncReceived
  // How far a synced business is, and the confirmed state as the bytes every device and
  // the server agree on (see Core.syncState and Core.syncShared).
  syncState: Core['syncState']
  syncShared: Core['syncShared']
  // The whole state as the core's snapshot text, to keep a copy of the business.
  save(): string
  // The business as a dataset file's text, to move it out of Ondaro.
  exportText(): string
  // A dataset text made ready to keep as a new business (see Core.keepable).
  keepable(datasetText: string): ReturnType<Core['keepable']>
  // A business of the owner's own as a dataset text (see Core.newBusinessText).
  newBusinessText: Core['newBusinessText']
  // Counts the changes so far, so a reader can tell whether it missed one.
  version(): number
  subscribe(listener: () => void): () => void
}

// Something outside the page (a test driver) may leave this object on the window
// before the page starts, to be handed the store; nothing in the page sets it.
interface StoreProbe {
  store?: CoreStore
}

declare global {
  interface Window {
    ondaroProbe?: StoreProbe
  }
}

// `changed` hears each action that changed the state, before anything else is dispatched;
// `pushed`, while the business syncs, each push such an action made for the server.
export function createCoreStore(
  core: Core,
  changed?: (action: Action) => void,
  pushed?: (push: SyncPush) => void,
): CoreStore {
  const listeners = new Set<() => void>()
  let version = 0
  const redraw = () => {
    version += 1
    for (const listener of [...listeners]) listener()
  }
  const store: CoreStore = {
    view<N extends ViewName>(name: N, params: Record<string, unknown> = {}) {
      return parseView(name, core.viewText(name, JSON.stringify(params))) as ViewModels[N]
    },
    viewText: (name, paramsText) => core.viewText(name, paramsText),
    dispatch(action) {
      const updated = core.dispatch(action)
      if (updated) {
        changed?.(action)
        if (pushed) {
          const push = core.syncPush()
          if (push) pushed(push)
        }
        redraw()
      }
      return updated
    },
    syncReceive(event) {
      const received = core.syncReceive(event)
      if (received.changed) redraw()
      return received
    },
    syncState: () => core.syncState(),
    syncShared: () => core.syncShared(),
    save: () => core.save(),
    exportText: () => core.exportText(),
    keepable: (datasetText) => core.keepable(datasetText),
    newBusinessText: (fields) => core.newBusinessText(fields),
    version: () => version,
    subscribe(listener) {
      listeners.add(listener)
      return () => listeners.delete(listener)
    },
  }
  if (window.ondaroProbe) window.ondaroProbe.store = store
  return store
}

// A view model from the core's text; the core answers null for a view it does not have.
export function parseView(name: string, text: string): unknown {
  const model = JSON.parse(text) as unknown
  if (model === null) throw new Error(`the core has no view named ${name}`)
  return model
}
