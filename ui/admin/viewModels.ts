// The view models of the owner's administration screens: the books, the stage line
// and the book of clients. Every text and decision arrives ready from the core.

import type { AvatarLook } from '../shell/viewModels'

// ---- The books (`books`, params: period, limit) ----

export type BooksPeriod = 'Week' | 'Month'

export interface BooksTile {
  label: string // "Billed", "Collected", "Costs", "Net"
  amount: string // "₹12,000"
  tone: 'ink' | 'ok' | 'alert' // the net is alert below zero, else ok
}

export interface SpendingGroupView {
  name: string // the team's name, "Team" for one that is gone, "Whole business"
  amount: string
  percent: number // how full the bar is, 0 to 100
}

export interface MoneyOutRow {
  orderId: string
  title: string // the client's name
  code: string // "MKH·04 · ₹3,200"
  meta: string // "Billed · part paid", "Billed · awaiting payment", "Work done — not billed yet"
  button: string // "Payment" or "Mark billed"
}

export type LogIcon = 'coins' | 'request' | 'broadcast' | 'workflow' | 'business' | 'cancelled' | 'moved'

export interface LogRow {
  icon: LogIcon
  text: string // "MKH·04 Hotel Sahyadri Grand — …" when the order exists
  meta: string // "Meera · 9:05 am"
}

export interface BooksView {
  period: BooksPeriod
  toggle: { period: BooksPeriod; on: boolean }[]
  meta: string // "This week · Mon–Sun" or "December 2025"
  tiles: BooksTile[]
  groups: SpendingGroupView[]
  noSpending: string | null // "No expenses this week." when the period has none
  moneyOutHeading: string // "Money out there · ₹30,000"
  moneyOut: MoneyOutRow[] // the first `limit`
  moneyOutCount: number
  moreMoneyOut: string | null // "Show more · 1234 not shown" while rows are left out
  nothingOutstanding: string | null
  log: LogRow[] // the 12 newest of all time
  exportLabel: string // "Export books (CSV)"
}

// ---- Exporting the books (`booksExport`, params: fromText, toText) ----

export interface BooksExportView {
  title: string // "Export books (CSV)"
  fromLabel: string // "From"
  toLabel: string // "To"
  from: string // fromText when it is a date, else the first day of this month: "2027-01-01"
  to: string // toText when it is a date, else the last day of this month: "2027-01-31"
  valid: boolean // both dates real and from on or before to
  problem: string | null // "Pick a real date.", "Pick a From date on or before the To date."
  summary: string // "4 orders billed, 6 payments and 3 expenses from 1 Jan 2027 to 31 Jan 2027.", "" when not valid
  note: string // "Three CSV files — orders, payments and expenses — saved in your Documents folder."
  exportLabel: string // "Export"
}

// ---- The books' CSV files (`booksCsv`, params: from, to, both days included) ----

export type BooksCsvView =
  | { ok: true; business: string; from: string; to: string; orders: string; payments: string; expenses: string }
  | { ok: false } // a date missing or not real, or from after to

// ---- The workflow editor (`workflow`) ----

export interface StageCardView {
  id: string
  position: number // from 1
  name: string
  nameLabel: string // "Stage name" or "Locked stage name"
  locked: boolean
  lockTitle?: string // "Locked · intake", "Locked · billing"
  lockLine?: string // "Done by Delivery · locked billing stage — rename ok, can't remove"
  chip?: string // "Done by Kitchen · tap to change"
  nextTeamId?: string | null // whom the chip hands the stage to; null: the owner
  moveUpLabel?: string // "Move up"; the card, a group named by the stage, tells them apart
  moveDownLabel?: string
  removeLabel?: string // "Remove Making"
}

export interface WorkflowView {
  cards: StageCardView[]
  addAfterId: string // the stage just before delivered; '' puts the new one first
}

// ---- The clients (`clients`, params: limit) ----

export interface ClientChip {
  orderId: string
  path: string // the order's thread
  text: string // "MKH·01 · Making"
}

export interface ClientRowView {
  id: string
  name: string
  avatar: AvatarLook
  meta: string | null // "Net-30 · +91 98220 41735", the empty ones left out
  chips: ClientChip[] // the orders not cancelled
  empty: string | null // "No live orders"
}

export interface ClientsView {
  rows: ClientRowView[] // the first `limit`
  count: number
  more: string | null // "Show more · 1234 not shown" while rows are left out
}
