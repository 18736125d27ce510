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

// Adds a history entry.
export function goTo(path: string) {
  location.hash = path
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
