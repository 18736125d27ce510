import type { RefObject } from 'preact'
import { useEffect, useLayoutEffect, useRef } from 'preact/hooks'

// How close to the top of the timeline the reader gets before older entries are asked for.
const NEAR_TOP_PX = 600

interface Anchor {
  of: string
  scroller: HTMLElement
  fromBottom: number
}

// The timeline scrolls by itself on wide windows and with the whole screen on narrow ones.
function scrollerOf(element: HTMLElement): HTMLElement {
  for (let node: HTMLElement | null = element; node; node = node.parentElement) {
    const { overflowY } = getComputedStyle(node)
    if (overflowY === 'auto' || overflowY === 'scroll') return node
  }
  return (document.scrollingElement as HTMLElement | null) ?? document.documentElement
}

// How much of the timeline lies above what the reader sees.
function hiddenAbove(timeline: HTMLElement, scroller: HTMLElement): number {
  if (scroller === timeline) return scroller.scrollTop
  const visibleTop = scroller === document.scrollingElement ? 0 : scroller.getBoundingClientRect().top
  return visibleTop - timeline.getBoundingClientRect().top
}

interface TimelineScroll {
  of: string
  timeline: RefObject<HTMLElement | null>
  end: RefObject<HTMLElement | null>
  shown: number
  total: number
  messageCount: number
  // Asks for at least this many of the newest entries.
  showNewest: (count: number) => void
  step: number
}

// Brings the newest entry into view when the thread opens, when it shows another order's
// or team's timeline and whenever a message comes or goes, and widens the window of
// entries as the reader nears its top, keeping what is on screen where it was while
// older entries are laid out above it.
export function useTimelineScroll({ of, timeline, end, shown, total, messageCount, showNewest, step }: TimelineScroll) {
  const anchor = useRef<Anchor | null>(null)
  const latest = useRef({ of, shown, total })
  latest.current = { of, shown, total }

  const askIfNearTop = () => {
    const element = timeline.current
    const { of: owner, shown: count, total: all } = latest.current
    if (!element || count >= all || anchor.current) return
    const scroller = scrollerOf(element)
    if (hiddenAbove(element, scroller) >= NEAR_TOP_PX) return
    anchor.current = { of: owner, scroller, fromBottom: scroller.scrollHeight - scroller.scrollTop }
    showNewest(count + step)
  }

  // Scrolling lays the page out: it waits for the frame, which lays it out anyway, so a
  // new message is on screen without a layout of its own.
  useLayoutEffect(() => {
    const frame = requestAnimationFrame(() => {
      end.current?.scrollIntoView({ block: 'end' })
      askIfNearTop()
    })
    return () => cancelAnimationFrame(frame)
  }, [of, messageCount])

  // Older entries laid out above: what the reader saw stays where it was. An anchor
  // taken in another timeline is dropped.
  useLayoutEffect(() => {
    const held = anchor.current
    if (!held) return
    anchor.current = null
    if (held.of !== of) return
    held.scroller.scrollTop = held.scroller.scrollHeight - held.fromBottom
    askIfNearTop()
  }, [of, shown])

  useEffect(() => {
    const onScroll = (event: Event) => {
      const element = timeline.current
      if (element && event.target instanceof Node && event.target.contains(element)) askIfNearTop()
    }
    document.addEventListener('scroll', onScroll, { capture: true, passive: true })
    return () => document.removeEventListener('scroll', onScroll, { capture: true })
  }, [])
}
