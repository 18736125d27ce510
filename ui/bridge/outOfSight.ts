import { createContext } from 'preact'
import { useContext, useEffect, useRef } from 'preact/hooks'

// A part of the page built before it is wanted and kept drawn while out of sight, as a
// mode of the home waiting behind the one shown. Its views stop following the state
// while it is hidden; when it is shown each looks at the state again and is drawn anew
// only if what it says has changed.
export class OutOfSight {
  private readonly lookers = new Set<() => void>()
  private readonly firstSights = new Set<() => void>()

  constructor(public hidden: boolean) {}

  // `look` is called whenever the part is shown.
  watch(look: () => void): () => void {
    this.lookers.add(look)
    return () => this.lookers.delete(look)
  }

  show() {
    if (!this.hidden) return
    this.hidden = false
    for (const look of this.lookers) look()
  }

  hide() {
    this.hidden = true
  }

  // `then` is called once, after the part has first been on screen.
  afterFirstSight(then: () => void): () => void {
    this.firstSights.add(then)
    return () => this.firstSights.delete(then)
  }

  sighted() {
    const waiting = [...this.firstSights]
    this.firstSights.clear()
    for (const then of waiting) then()
  }
}

export const OutOfSightContext = createContext<OutOfSight | null>(null)

// The part of the page kept out of sight that the component is drawn in, if any.
export function useOutOfSight(): OutOfSight | null {
  return useContext(OutOfSightContext)
}

// Calls `then` once the component has been on screen: after its first draw, or, in a
// part built out of sight, after that part is first shown.
export function useAfterFirstSight(then: () => void) {
  const sight = useOutOfSight()
  const latest = useRef(then)
  latest.current = then
  useEffect(() => {
    if (!sight || !sight.hidden) latest.current()
    else return sight.afterFirstSight(() => latest.current())
  }, [])
}
