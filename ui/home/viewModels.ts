// The view models the core builds for the owner's home.
import type { RequestCardView } from '../conversations/viewModels'
import type { AvatarLook, StageStampView, StampTone } from '../shell/viewModels'

export type HomeModeKey = 'inbox' | 'board' | 'today' | 'calendar'

export interface OwnerHomeView {
  mode: HomeModeKey
  title: string
  modes: { key: HomeModeKey; title: string }[]
  newOrder: string
  editWorkflow: string
  pickOrder: string
}

export interface OrderRowView {
  id: string
  path: string
  sel: boolean
  avatar: AvatarLook
  name: string
  code: string
  when: string | null
  hot: boolean
  title: string
  preview: string
  stamp: { tone: StampTone; text: string } | null
  unread: number
  unreadLabel: string | null
}

export interface InboxView {
  chips: { text: string; on: boolean }[]
  total: number
  first: number
  rows: OrderRowView[]
  empty: string | null
}

export interface NewOrderSheetView {
  suggestions: string[]
  note: string
  canCreate: boolean
  create: { type: 'CREATE_ORDER'; id: string; [field: string]: unknown } | null
}

export interface BoardCardView {
  id: string
  path: string
  code: string
  unread: boolean
  client: string
  title: string
  due: string
}

export interface BoardColumnView {
  title: string
  count: number
  cards: BoardCardView[]
  more: boolean
}

export interface OrderBoardView {
  columns: BoardColumnView[]
  emptyColumn: string
}

interface DigestOrderRow {
  id: string
  path: string
  name: string
  code: string
  meta: string
}

export type DigestSection = { title: string; empty: string | null } & (
  | { kind: 'reply'; rows: (DigestOrderRow & { avatar: AvatarLook })[] }
  | { kind: 'request'; rows: RequestCardView[] }
  | { kind: 'due'; rows: (DigestOrderRow & { stamp: StageStampView | null })[] }
  | { kind: 'billing'; rows: (DigestOrderRow & { button: string })[] }
)

export interface TodayDigestView {
  meta: string
  sections: DigestSection[]
  more: boolean
}

export type RiskKey = 'high' | 'med' | 'low' | 'done'

export interface CalendarDayView {
  day: number
  date: string
  label: string
  has: boolean
  today: boolean
  sel: boolean
  dots: RiskKey[]
  more: number
}

export interface OrderCalendarView {
  month: string
  selected: string // the chosen day as "2026-03-12"; today when none is asked for
  legend: { key: RiskKey; label: string }[]
  weekdays: string[]
  blanks: number
  days: CalendarDayView[]
  listTitle: string
  rows: { id: string; path: string; risk: RiskKey; name: string; code: string; meta: string; stamp: StageStampView | null }[]
  more: boolean
  empty: string | null
}
