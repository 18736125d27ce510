// The view models the core builds for the shell and the shared components.

export interface BusinessView {
  name: string
  city: string
}

export type NavIconKey =
  | 'round-speech-bubble'
  | 'two-people'
  | 'contact-card'
  | 'calculator'
  | 'checklist'
  | 'square-speech-bubble'
  | 'shopfront'

export interface NavEntryView {
  path: string
  label: string
  icon: NavIconKey
  badge: string | null
  active: boolean
}

export interface NavigationView {
  entries: NavEntryView[]
}

export type ScreenName =
  | 'OwnerHome'
  | 'MemberQueue'
  | 'Books'
  | 'TeamChannels'
  | 'RequestsScreen'
  | 'Clients'
  | 'WorkflowEditor'
  | 'BusinessSettings'

export interface ScreenRoute {
  screen: ScreenName
  orderId?: string
  teamId?: string
}

export type RouteView = ScreenRoute | { redirect: string }

export interface SwitcherView {
  label: string
  viewer: string
  options: { id: string; text: string }[]
}

export interface ToastView {
  text: string | null
}

export interface KeptStatusView {
  text: string | null
}

export interface BusinessRowView {
  key: string
  name: string
  tagline: string
  initials: string
  // The address query that opens it: "?demo=…" or "?business=…".
  open: string
  current: boolean
}

export interface BusinessPickerView {
  heading: string
  rows: BusinessRowView[]
  keepCopy: string | null
  startNew: string | null // offered where a business can be kept
  importFile: string | null // "Import a business…" where a file can be read and kept
  importProblem: string | null // why the last file chosen made no business
  note: string
}

// ---- The new-business sheet (`newBusinessSheet`, params: name, city, owner, line) ----

export interface FirstLineChoice {
  key: string
  label: string
  detail: string // what the line brings: its stages, and who does them
  selected: boolean
}

export interface NewBusinessSheetView {
  title: string
  nameLabel: string
  cityLabel: string
  ownerLabel: string
  lineLabel: string
  lines: FirstLineChoice[]
  createText: string
  canCreate: boolean
  note: string
}

export interface AvatarLook {
  initials: string
  background: string
  color: string
}

export type StampTone = 'accent' | 'due' | 'ok' | 'alert' | 'mute'

export interface StageStampView {
  tone: StampTone
  text: string
}
