import type { RefObject } from 'preact'
import { useEffect, useRef } from 'preact/hooks'
import { scrollParent } from './scrollParent'

// Within this many pixels of the end, a list that is drawn in part asks for more.
const NEAR_END = 400

// A scroll handler for an element that scrolls itself: calls `grow` near its end.
export function growOnScroll(grow: () => void) {
  return (event: Event) => {
    const element = event.currentTarget as HTMLElement
    if (element.scrollHeight - element.scrollTop - element.clientHeight < NEAR_END) grow()
  }
}

// Calls `grow` whenever the end of the element it returns a ref for comes near the
// bottom of the pane that scrolls it. The element is drawn for as long as its owner is.
export function useGrowNearEnd<T extends HTMLElement>(grow: () => void): RefObject<T | null> {
  const element = useRef<T>(null)
  const latest = useRef(grow)
  latest.current = grow
  useEffect(() => {
    const drawn = element.current
    if (!drawn) return
    const scroller = scrollParent(drawn)
    const follow = () => {
      if (drawn.getBoundingClientRect().bottom - scroller.getBoundingClientRect().bottom < NEAR_END) latest.current()
    }
    scroller.addEventListener('scroll', follow, { passive: true })
    return () => scroller.removeEventListener('scroll', follow)
  }, [])
  return element
}
