import { datasetName } from './datasetName'

// What the address asks to open: a business kept on this machine by the id the host
// gave it (`business`), else a sample (`demo`). `as=owner` comes from the picker: the
// business opens with the owner as the persona, as a sample does.
export type BusinessChoice = { kept: string; asOwner: boolean } | { demo: string }

export function businessChoice(search: string): BusinessChoice {
  const query = new URLSearchParams(search)
  const kept = query.get('business')
  if (kept) return { kept, asOwner: query.get('as') === 'owner' }
  return { demo: datasetName(search) }
}

// The address without the picker's one-time word on the persona.
export function withoutAsOwner(search: string): string {
  const query = new URLSearchParams(search)
  query.delete('as')
  const rest = query.toString()
  return rest ? `?${rest}` : ''
}

// True while the document shows a kept business rather than a sample.
export function keptBusinessOnScreen(): boolean {
  return 'kept' in businessChoice(location.search)
}
