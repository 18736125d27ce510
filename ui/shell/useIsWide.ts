import { useEffect, useState } from 'preact/hooks'

// Wide windows get the side navigation and split panes; the style sheet splits at the
// same width.
const WIDE_QUERY = '(min-width:901px)'

function wideQuery(): MediaQueryList | null {
  return typeof window.matchMedia === 'function' ? window.matchMedia(WIDE_QUERY) : null
}

export function useIsWide(): boolean {
  const [wide, setWide] = useState(() => wideQuery()?.matches ?? false)
  useEffect(() => {
    const query = wideQuery()
    if (!query) return
    const follow = () => setWide(query.matches)
    follow()
    query.addEventListener('change', follow)
    return () => query.removeEventListener('change', follow)
  }, [])
  return wide
}
