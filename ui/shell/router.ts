import { useEffect, useState } from 'preact/hooks'

// Routes live in the address fragment (#/order/o3); the query belongs to the dataset choice.

const listeners = new Set<() => void>()

function announce() {
  for (const listener of [...listeners]) listener()
}

window.addEventListener('hashchange', announce)
window.addEventListener('popstate', announce)

export function currentPath(): string {
  return location.hash.replace(/^#/, '') || '/'
}

// Adds a history entry. Written through the history rather than the location, which
// would also look for an element named by the fragment and lay the page out to find it.
export function goTo(path: string) {
  if (path === currentPath()) return
  history.pushState(null, '', `#${path}`)
  announce()
}

// Takes the place of the current history entry, so stepping back skips the path left.
export function replacePath(path: string) {
  history.replaceState(history.state, '', `#${path}`)
  announce()
}

export function goBack() {
  history.back()
}

export function usePath(): string {
  const [path, setPath] = useState(currentPath)
  useEffect(() => {
    const follow = () => setPath(currentPath())
    listeners.add(follow)
    follow()
    return () => void listeners.delete(follow)
  }, [])
  return path
}
