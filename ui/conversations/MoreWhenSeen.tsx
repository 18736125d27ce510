import { useEffect, useRef } from 'preact/hooks'

// An empty marker at the end of a list drawn in steps: once it scrolls into view (or
// is in view from the start) the list asks for its next step. Keyed by the number of rows
// drawn, a marker still in view after a step asks again.
export function MoreWhenSeen({ onSeen }: { onSeen: () => void }) {
  const marker = useRef<HTMLDivElement>(null)
  const latest = useRef(onSeen)
  latest.current = onSeen
  useEffect(() => {
    const element = marker.current
    if (!element) return
    const observer = new IntersectionObserver((seen) => {
      if (seen.some((entry) => entry.isIntersecting)) latest.current()
    })
    observer.observe(element)
    return () => observer.disconnect()
  }, [])
  return <div class="more-cue" ref={marker} aria-hidden="true" />
}
