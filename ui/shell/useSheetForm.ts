import { useState } from 'preact/hooks'
import type { Action } from '../bridge/core'
import { useCoreStore, useView } from '../bridge/useCore'
import type { ViewModels, ViewName } from '../bridge/views'

// A sheet's typed fields and the view the core builds from them. `send` asks the view
// again at the moment of the press (an id it gives may come from the clock), dispatches
// the action it holds, and closes the sheet once that action has changed the state,
// handing the action to `then`.
export function useSheetForm<N extends ViewName, Form extends Record<string, unknown>>(
  name: N,
  empty: Form,
  onClose: () => void,
) {
  const [form, setForm] = useState(empty)
  const sheet = useView(name, form)
  const store = useCoreStore()
  // Onto the latest fields: two inputs heard before the next draw both count.
  const change = (fields: Partial<Form>) => setForm((latest) => ({ ...latest, ...fields }))
  const send = <A extends Action>(actionOf: (view: ViewModels[N]) => A | null, then?: (action: A) => void) => {
    const action = actionOf(store.view(name, form))
    if (!action || !store.dispatch(action)) return
    onClose()
    then?.(action)
  }
  return { form, change, sheet, send }
}
