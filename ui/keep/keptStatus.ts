import { type Watched, watched } from '../bridge/watched'
import type { JournalStatus } from './keptJournal'

// Whether the host is keeping up with a kept business, for whoever shows it.
export type KeptStatus = Watched<JournalStatus>

export function createKeptStatus(): KeptStatus {
  return watched<JournalStatus>({ failure: null })
}
