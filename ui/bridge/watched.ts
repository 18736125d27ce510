import { useEffect, useState } from 'preact/hooks'

// A value outside the state that parts of the page draw from (the host's word on keeping
// or syncing a business): whoever watches it is redrawn when it changes.
export interface Watched<Value> {
  set(next: Value): void
  get(): Value
  subscribe(listener: () => void): () => void
}

// `same` tells a new value that changes nothing, so that nobody is redrawn for it.
export function watched<Value>(initial: Value, same: (a: Value, b: Value) => boolean = Object.is): Watched<Value> {
  let current = initial
  const listeners = new Set<() => void>()
  return {
    set(next) {
      if (same(next, current)) return
      current = next
      for (const listener of [...listeners]) listener()
    },
    get: () => current,
    subscribe(listener) {
      listeners.add(listener)
      return () => listeners.delete(listener)
    },
  }
}

export function useWatched<Value>(source: Watched<Value>): Value {
  const [value, setValue] = useState(source.get())
  useEffect(() => {
    setValue(source.get())
    return source.subscribe(() => setValue(source.get()))
  }, [source])
  return value
}
