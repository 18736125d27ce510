import type { Action, Core } from './core'

// The page's one line to the state: every dispatch goes through here, and whoever
// draws from the state hears when an action changed it.
export interface CoreStore {
  view<T>(name: string, params?: Record<string, unknown>): T
  dispatch(action: Action): boolean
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

interface LastView {
  paramsText: string
  text: string
  model: unknown
}

export function createCoreStore(core: Core): CoreStore {
  const listeners = new Set<() => void>()
  let version = 0
  // A view that says what it said last time is handed out as the very same object,
  // so whatever is drawn from it can tell at a glance that it need not be drawn again.
  const lastViews = new Map<string, LastView>()
  const store: CoreStore = {
    view<T>(name: string, params: Record<string, unknown> = {}) {
      const paramsText = JSON.stringify(params)
      const text = core.viewText(name, paramsText)
      const last = lastViews.get(name)
      if (last && last.paramsText === paramsText && last.text === text) return last.model as T
      const model = JSON.parse(text) as T | null
      if (model === null) throw new Error(`the core has no view named ${name}`)
      lastViews.set(name, { paramsText, text, model })
      return model
    },
    dispatch(action) {
      const changed = core.dispatch(action)
      if (changed) {
        version += 1
        for (const listener of [...listeners]) listener()
      }
      return changed
    },
    version: () => version,
    subscribe(listener) {
      listeners.add(listener)
      return () => listeners.delete(listener)
    },
  }
  if (window.ondaroProbe) window.ondaroProbe.store = store
  return store
}
