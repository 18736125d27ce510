import { useEffect, useState } from 'preact/hooks'

// Routes live in the address fragment (#/order/o3); the query belongs to the dataset choice.

const listeners = new Set<() => void>()

function announce() {
  for (const listener of [...listeners]) listener()
}

function pathOfLocation(): string {
  return location.hash.replace(/^#/, '') || '/'
}

// The path on screen. The page changes it at once; the history learns of it just after
// the new screen is drawn (writing an entry costs more than drawing a small screen, and
// nothing on screen shows the address).
let shownPath = pathOfLocation()
const unwritten: (() => void)[] = []

function writeHistory() {
  for (const write of unwritten.splice(0)) write()
}

function show(path: string, write: () => void) {
  shownPath = path
  if (unwritten.push(write) === 1) setTimeout(writeHistory)
  announce()
}

// Someone else moved the address (a link, the back button): it is the newer word.
function followLocation() {
  unwritten.length = 0
  shownPath = pathOfLocation()
  announce()
}

window.addEventListener('hashchange', followLocation)
window.addEventListener('popstate', followLocation)

export function currentPath(): string {
  return shownPath
}

// Adds a history entry. Written through the history rather than the location, which
// would also look for an element named by the fragment and lay the page out to find it.
export function goTo(path: string) {
  if (path === shownPath) return
  show(path, () => history.pushState(null, '', `#${path}`))
}

// Takes the place of the current history entry, so stepping back skips the path left.
export function replacePath(path: string) {
  show(path, () => history.replaceState(history.state, '', `#${path}`))
}

export function goBack() {
  writeHistory()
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
