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

// Calls `grow` whenever the end of `element` comes near the bottom of the pane that
// scrolls it.
export function useGrowNearEnd(element: HTMLElement | null, grow: () => void) {
  const latest = useRef(grow)
  latest.current = grow
  useEffect(() => {
    if (!element) return
    const scroller = scrollParent(element)
    const follow = () => {
      if (element.getBoundingClientRect().bottom - scroller.getBoundingClientRect().bottom < NEAR_END) latest.current()
    }
    scroller.addEventListener('scroll', follow, { passive: true })
    return () => scroller.removeEventListener('scroll', follow)
  }, [element])
}
