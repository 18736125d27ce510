import { useRef } from 'preact/hooks'
import { TimelineItem } from './TimelineItem'
import { useTimelineScroll } from './useTimelineScroll'
import type { OrderTimelineFound } from './viewModels'

interface TimelineProps {
  timeline: OrderTimelineFound
  showNewest: (count: number) => void
  step: number
}

// The order's messages, hand-offs and requests in time order; only the newest window
// of them is laid out, and it widens as the reader scrolls up.
export function Timeline({ timeline, showNewest, step }: TimelineProps) {
  const list = useRef<HTMLDivElement>(null)
  const end = useRef<HTMLDivElement>(null)
  useTimelineScroll({
    timeline: list,
    end,
    shown: timeline.entries.length,
    total: timeline.total,
    messageCount: timeline.messageCount,
    showNewest,
    step,
  })
  return (
    <div class="msgs" ref={list}>
      {timeline.entries.map((entry) => (
        <TimelineItem key={entry.key} entry={entry} />
      ))}
      <div class="endmark" ref={end} aria-hidden="true" />
    </div>
  )
}
