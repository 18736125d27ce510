import { useLayoutEffect, useRef, useState, type Dispatch, type StateUpdater } from 'preact/hooks'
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

export function useStateAcrossSplit<T>(key: string, initial: T | (() => T)): [T, Dispatch<StateUpdater<T>>] {
  const [value, setValue] = useState<T>(() => {
    const handed = take<T>(key)
    if (handed) return handed.value
    return typeof initial === 'function' ? (initial as () => T)() : initial
  })
  const latest = useRef(value)
  latest.current = value
  // Handed over as it goes, before its successor is drawn: a layout effect's cleanup runs
  // while the old part of the page is taken down, a passive one only after the paint.
  useLayoutEffect(
    () => () => {
      if (crossingSplit()) handedOver.set(key, latest.current)
    },
    [key],
  )
  return [value, setValue]
}
