import { watched } from '../bridge/watched'

// The notice after a paper was written, or could not be: which one is up is the page's
// to hold, its words the core's. Each notice has its own number, so one that says the
// same as the one before is still a new notice.
export type PaperNotice = { serial: number } & (
  | { kind: 'bill'; file: string; folder: string; paper: string }
  | { kind: 'books'; files: number; folder: string; paper: string }
  | { kind: 'bill' | 'books'; problem: string }
  // The desktop could not show what was written: the host's own sentence says why.
  | { openFailure: string }
)

type NoticeContent = PaperNotice extends infer Notice ? (Notice extends unknown ? Omit<Notice, 'serial'> : never) : never

export const paperNotice = watched<PaperNotice | null>(null)

let shown = 0

export function showPaperNotice(notice: NoticeContent) {
  shown += 1
  paperNotice.set({ ...notice, serial: shown } as PaperNotice)
}

export function dismissPaperNotice(serial: number) {
  if (paperNotice.get()?.serial === serial) paperNotice.set(null)
}
