// The view models the core builds for working an order: the thread, its action
// sheets, the billing sheet, request cards and the requests screen. Every text that
// depends on the state, and every decision of who may do what, arrives here ready.

import type { StageStampView, StampTone } from '../shell/viewModels'

// ---- Request cards (`requestCard` inside other views) ----

export interface RequestStatusLine {
  icon: 'clock' | 'check-circle' | 'x-circle'
  text: string // "Waiting for owner", "Approved by you", "Declined by owner"
  tone: 'mute' | 'ok'
}

export interface RequestCardView {
  id: string
  compact: boolean
  label: string // "Kitchen · R1", in the full form " · MKH·01" when the order exists
  urgent: boolean
  title: string // the request's text
  amount: string | null // "₹640" when the amount is present and not zero
  detail: string | null // present and not empty
  decide: boolean // the owner's Approve and Decline on a pending request
  status: RequestStatusLine | null // when not deciding
  offer: string | null // "Record ₹640 as expense", beside "Not now"
  recorded: boolean // "Recorded in Books"
}

// ---- The requests screen (`requests`) ----

export interface RequestsView {
  label: string | null // a member's "Kitchen · Matka Kulfi House"; null: the business name
  canFile: boolean // a member's "+ New" button
  cards: RequestCardView[] // full form, the state's order
}

// ---- The request sheet (`requestSheet`, params: text, rupees, urgent, orderId) ----

export interface RequestSheetView {
  canSend: boolean // the text, trimmed, is not empty
  amountPaise: number // parseRupees of the typed cost; 0 when empty
  orderId: string // the order to send: the chosen one while urgent is on, else ''
  orders: { id: string; text: string }[] // the member's queue: "MKH·01 · Hotel Sahyadri Grand"
}

// ---- The composer (`composer`, params: text) ----

export interface ComposerView {
  canSend: boolean
}

// ---- The order thread (`orderThread`, params: orderId; `orderTimeline`, params: orderId, limit) ----

export interface StepDot {
  name: string
  dot: 'done' | 'cur' | ''
  bar: 'done' | '' | null // the bar in front of the dot; none before the first
}

export interface NextStepView {
  label: string // "Move to Ready", "Payments", "Mark billed", "Done — move to Making"
  opensBilling: boolean // else it dispatches move
  move: { orderId: string; toStageId: string } | null
}

export interface TrackView {
  driver: string
  eta: string // "ETA 9:40 pm"
  pct: number // 0–100
  note: string
}

export type TimelineEntry =
  | { kind: 'request'; key: string; card: RequestCardView }
  | { kind: 'handoff'; key: string; money: boolean; text: string; who: string }
  | {
      kind: 'bubble'
      key: string
      own: boolean
      note: boolean // the owner's text: the note border and the "Client note" label
      photo: string | null // the text of the box that stands for a photo, above the caption
      bcast?: boolean // a broadcast's copy in a team channel: the megaphone and the accent rule
      meta: string // "You · Today 9:05 am"
      text: string
    }

export interface OrderThreadFound {
  found: true
  orderId: string
  seenKey: string // "o:" + the order id, for SET_SEEN
  title: string // "MKH·01 · Hotel Sahyadri Grand"
  involved: string // "Kitchen · Delivery · You"
  stamp: StageStampView // the stage's stamp, or "Cancelled" in the alert tone
  wallet: boolean
  more: boolean
  heading: string // "Malai kulfi — 320 pcs · due Tomorrow"
  steps: { label: string; dots: StepDot[] } | null // "Stage 3 of 7"; none on a cancelled order
  status: { text: string; alert: boolean }
  nextStep: NextStepView | null
  track: TrackView | null
  value: string | null // the money line's amount, when money is visible
  composer: boolean
}

export type OrderThreadView = OrderThreadFound | { found: false }

export interface OrderTimelineFound {
  found: true
  messageCount: number // every message of the order, of any kind
  total: number // entries in all
  entries: TimelineEntry[] // the newest `limit` in time order (all when no limit is given)
}

export type OrderTimelineView = OrderTimelineFound | { found: false }

// ---- The owner's action sheets of one order (`orderActions`, params: orderId, targetStageId, reason) ----

export interface OrderActionsFound {
  found: true
  backStages: { id: string; name: string }[] // every stage before the current one
  target: { id: string; title: string; paymentsBlock: boolean } | null // "Reason for moving back to Making"
  received: string | null // "₹22,500 received on this order", when money is on record
  cancelLine: string // "Reason required, goes on the thread." and the money sentence
  canConfirm: boolean // the reason, trimmed, is not empty
}

export type OrderActionsView = OrderActionsFound | { found: false }

// ---- The billing sheet (`billingSheet`, params: orderId, amountText) ----

export interface StatementRow {
  text: string // the order's title, or "Advance · UPI · Today"
  amount: string // "₹7,200", "− ₹4,000"
}

export interface BillingSheetFound {
  found: true
  orderId: string
  heading: string // "Bill MKH/2026-27/041", "Bill —", "Not yet billed"
  stamp: { tone: StampTone; text: string } // the payment status stamp
  meta: string // "Hotel Sahyadri Grand · MKH·04 · Net-30"
  statement: StatementRow[]
  balance: string
  billed: boolean // without billing: the outside-billing note and the "Mark billed" / "Advance" row
  billLabel: string // "Snapshot ₹7,200 · Mark billed"
  amountPlaceholder: string // "Amount ₹ · balance ₹3,200"
  recordLabel: string // "Record payment" or "Record advance"
  amountPaise: number // parseRupees of amountText
  canRecord: boolean
  primary: 'settle' | 'pay' | 'bill' // "Mark paid", "Record payment", "Mark billed" with "Advance"
  fullyReceived: boolean // "Fully received — move to Paid? Your call, never automatic."
  methods: string[] // "UPI", "Cash", "Bank", "Other"
  threadPath: string // "/order/o4"
  billPdf: string | null // "Bill as PDF" once the order is billed
}

export type BillingSheetView = BillingSheetFound | { found: false }

// ---- The printed bill (`billPaper`, params: orderId) ----

export interface PaperLine {
  text: string // the order's title, then "Advance · UPI", "Payment · Bank"
  date: string // "" on the title line, else "5 Dec 2026"
  amount: string // "₹7,200", "− ₹4,000"
}

export interface BillPaperFound {
  found: true
  business: string // "Matka Kulfi House"
  city: string // "Pune", may be ""
  heading: string // "Bill"
  facts: { label: string; value: string }[] // Bill reference ("—" when none), Date billed, Order
  clientLabel: string // "Billed to"
  client: string
  clientPhone: string // may be ""
  terms: string | null // "Net-30"; null when the client has none
  lines: PaperLine[]
  balance: { text: string; amount: string } // "Balance due" "₹3,200", or "Paid in full" "₹0"
  over: string | null // "₹500 received over the billed value"
  footer: string // "Amounts in Indian rupees."
  fileParts: { business: string; code: string; billRef: string } // what the host names the file from; billRef may be ""
}

// Not found: no such order, or one not billed.
export type BillPaperView = BillPaperFound | { found: false }
