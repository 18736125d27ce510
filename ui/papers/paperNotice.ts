import { watched } from '../bridge/watched'

// What the notice after a paper is about, as the core words it: the file or the count of
// files written and the folder's name, or the host's reason it could not be written.
export interface PaperWords {
  kind: 'bill' | 'books'
  file?: string
  files?: number
  folder?: string
  problem?: string
}

// Which notice is up is the page's to hold. `paper` names what was written, for "Open";
// a notice that the desktop could not show it carries the host's own sentence. Each
// notice has its own number, so one that says the same as the one before is still new.
type NoticeContent = { words: PaperWords; paper: string | null } | { openFailure: string }

export type PaperNotice = { serial: number } & NoticeContent

export const paperNotice = watched<PaperNotice | null>(null)

let shown = 0

export function showPaperNotice(notice: NoticeContent) {
  shown += 1
  paperNotice.set({ ...notice, serial: shown })
}

export function dismissPaperNotice(serial: number) {
  if (paperNotice.get()?.serial === serial) paperNotice.set(null)
}
