import { useCallback, useLayoutEffect, useReducer, useRef, type Dispatch, type StateUpdater } from 'preact/hooks'
import { afterEachCrossing, crossingSplit } from './useIsWide'

// A thread, a channel or a team list stands alone on a narrow window and in a pane on a
// wide one: when the window crosses the split it is drawn anew in its other place. What
// it held under `key` is handed from the one that goes to the one that comes, so an open
// sheet keeps what was typed into it. Any other new drawing starts afresh.
const handedOver = new Map<string, unknown>()
afterEachCrossing(() => handedOver.clear())

function take<T>(key: string): { value: T } | null {
  if (!crossingSplit() || !handedOver.has(key)) return null
  const value = handedOver.get(key) as T
  handedOver.delete(key)
  return { value }
}

interface Held<T> {
  key: string
  value: T
}

// State that belongs to `key`: when a part of the page is handed another key (a thread
// shown for another order) it starts afresh, and a setter kept from the old key no
// longer reaches it.
export function useStateAcrossSplit<T>(key: string, initial: T | (() => T)): [T, Dispatch<StateUpdater<T>>] {
  const held = useRef<Held<T> | null>(null)
  const [, redraw] = useReducer((count: number) => count + 1, 0)
  if (held.current?.key !== key) {
    const handed = take<T>(key)
    const value = handed ? handed.value : typeof initial === 'function' ? (initial as () => T)() : initial
    held.current = { key, value }
  }

  const setValue = useCallback(
    (update: StateUpdater<T>) => {
      const current = held.current
      if (current?.key !== key) return
      const next = typeof update === 'function' ? (update as (last: T) => T)(current.value) : update
      if (Object.is(next, current.value)) return
      held.current = { key, value: next }
      redraw(0)
    },
    [key],
  )

  // Handed over as it goes, before its successor is drawn: a layout effect's cleanup runs
  // while the old part of the page is taken down, a passive one only after the paint.
  useLayoutEffect(
    () => () => {
      const current = held.current
      if (crossingSplit() && current?.key === key) handedOver.set(key, current.value)
    },
    [key],
  )
  return [held.current.value, setValue]
}
