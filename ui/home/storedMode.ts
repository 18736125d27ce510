// The home's mode is the one thing the page keeps from one start to the next. A store
// that cannot be read or written only means the choice is not remembered.
const KEY = 'ondaro.view'

export function readStoredMode(): string {
  try {
    return localStorage.getItem(KEY) ?? ''
  } catch {
    return ''
  }
}

export function writeStoredMode(mode: string) {
  try {
    localStorage.setItem(KEY, mode)
  } catch {
    // not remembered; the mode still changes
  }
}
