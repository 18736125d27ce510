import { useEffect, useState } from 'preact/hooks'

// Wide windows get the side navigation and split panes; the style sheet splits at the
// same width.
const WIDE_QUERY = '(min-width:901px)'

const query: MediaQueryList | null = typeof window.matchMedia === 'function' ? window.matchMedia(WIDE_QUERY) : null

// True from the moment the window crosses the split until the screens have been drawn
// for the new width (the end of that task).
let crossing = false
const crossingEnds = new Set<() => void>()

query?.addEventListener('change', () => {
  crossing = true
  setTimeout(() => {
    crossing = false
    for (const end of [...crossingEnds]) end()
  })
})

export function crossingSplit(): boolean {
  return crossing
}

// Runs `end` each time a crossing of the split has been drawn.
export function afterEachCrossing(end: () => void) {
  crossingEnds.add(end)
}

export function useIsWide(): boolean {
  const [wide, setWide] = useState(() => query?.matches ?? false)
  useEffect(() => {
    if (!query) return
    const follow = () => setWide(query.matches)
    follow()
    query.addEventListener('change', follow)
    return () => query.removeEventListener('change', follow)
  }, [])
  return wide
}
