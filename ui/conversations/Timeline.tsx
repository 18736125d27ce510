import type { ComponentChildren } from 'preact'
import { useRef } from 'preact/hooks'
import { TimelineItem } from './TimelineItem'
import { useTimelineScroll } from './useTimelineScroll'
import type { TimelineEntry } from './viewModels'

interface TimelineProps {
  // Whose timeline it is (an order's or a team's id): another one opens at its newest entry.
  of: string
  timeline: { entries: TimelineEntry[]; total: number; messageCount: number }
  showNewest: (count: number) => void
  step: number
  // What, when it changes, brings the newest entry into view; the number of messages
  // unless given.
  scrollOn?: number
  children?: ComponentChildren
}

// A thread's or channel's messages, hand-offs and requests in time order; only the
// newest window of them is laid out, and it widens as the reader scrolls up. What is
// given as children stands before the end marker.
export function Timeline({ of, timeline, showNewest, step, scrollOn, children }: TimelineProps) {
  const list = useRef<HTMLDivElement>(null)
  const end = useRef<HTMLDivElement>(null)
  useTimelineScroll({
    of,
    timeline: list,
    end,
    shown: timeline.entries.length,
    total: timeline.total,
    messageCount: scrollOn ?? timeline.messageCount,
    showNewest,
    step,
  })
  return (
    <div class="msgs" ref={list}>
      {timeline.entries.map((entry) => (
        <TimelineItem key={entry.key} entry={entry} />
      ))}
      {children}
      <div class="endmark" ref={end} aria-hidden="true" />
    </div>
  )
}
