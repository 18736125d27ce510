import { createContext, type ComponentChildren } from 'preact'
import { useContext, useEffect, useState } from 'preact/hooks'
import type { Action } from './core'
import type { CoreStore } from './store'

interface Drawn {
  store: CoreStore
  version: number
}

const CoreContext = createContext<Drawn | null>(null)
// The store alone, which never changes: what only dispatches is not redrawn with each state.
const StoreContext = createContext<CoreStore | null>(null)

// Redraws everything below it whenever an action changes the state.
export function CoreProvider({ store, children }: { store: CoreStore; children: ComponentChildren }) {
  const [, redraw] = useState(0)
  const version = store.version()
  useEffect(() => {
    const unsubscribe = store.subscribe(() => redraw((n) => n + 1))
    // Children's effects run first and may already have changed the state.
    if (store.version() !== version) redraw((n) => n + 1)
    return unsubscribe
  }, [store])
  return (
    <StoreContext.Provider value={store}>
      <CoreContext.Provider value={{ store, version }}>{children}</CoreContext.Provider>
    </StoreContext.Provider>
  )
}

function useDrawn(): Drawn {
  const drawn = useContext(CoreContext)
  if (!drawn) throw new Error('drawn outside the CoreProvider')
  return drawn
}

// A view model of the current state; the component redraws when the state changes.
export function useView<T>(name: string, params: Record<string, unknown> = {}): T {
  return useDrawn().store.view<T>(name, params)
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
