import { createContext, type ComponentChildren } from 'preact'
import { useContext, useLayoutEffect, useReducer, useRef } from 'preact/hooks'
import type { Action } from './core'
import { useOutOfSight } from './outOfSight'
import { parseView, type CoreStore } from './store'
import type { ViewModels, ViewName } from './views'

const StoreContext = createContext<CoreStore | null>(null)

// Hands the store to everything below it. Nothing is drawn again here when the state
// changes: each view model below follows the state itself.
export function CoreProvider({ store, children }: { store: CoreStore; children: ComponentChildren }) {
  return <StoreContext.Provider value={store}>{children}</StoreContext.Provider>
}

interface DrawnView {
  name: string
  paramsText: string
  text: string
  model: unknown
  // What an action made the view say, read when the action was heard and drawn next.
  heard: { version: number; paramsText: string; text: string } | null
}

// A view model of the current state. The component draws again when an action changes
// what this view says, and only then: a part of the page whose views say the same as
// before is left as it was. A model that says the same is handed out as the very same
// object, so whatever is drawn from it can tell at a glance that it need not be drawn.
// Out of sight, a view waits, and looks again when it is shown.
export function useView<N extends ViewName>(name: N, params: Record<string, unknown> = {}): ViewModels[N] {
  const store = useCoreStore()
  const sight = useOutOfSight()
  const [, redraw] = useReducer((count: number) => count + 1, 0)
  const drawn = useRef<DrawnView | null>(null)
  const version = store.version()
  const paramsText = JSON.stringify(params)

  const last = drawn.current
  const heard = last?.heard
  const text =
    heard && heard.version === version && heard.paramsText === paramsText
      ? heard.text
      : store.viewText(name, paramsText)
  const model = last && last.name === name && last.text === text ? last.model : parseView(name, text)
  drawn.current = { name, paramsText, text, model, heard: null }

  useLayoutEffect(() => {
    const follow = () => {
      const current = drawn.current
      if (!current || sight?.hidden) return
      const now = store.viewText(current.name, current.paramsText)
      if (now === current.text) return
      current.heard = { version: store.version(), paramsText: current.paramsText, text: now }
      redraw(0)
    }
    const unsubscribe = store.subscribe(follow)
    const unwatch = sight?.watch(follow)
    // An effect below this one may already have changed the state since the draw.
    if (store.version() !== version) follow()
    return () => {
      unsubscribe()
      unwatch?.()
    }
  }, [store])

  return model as ViewModels[N]
}


// The store itself, for what reads a view at the moment of an input rather than as drawn.
export function useCoreStore(): CoreStore {
  const store = useContext(StoreContext)
  if (!store) throw new Error('reaching the store outside the CoreProvider')
  return store
}

export function useDispatch(): (action: Action) => boolean {
  return useCoreStore().dispatch
}
