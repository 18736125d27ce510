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
  label: string // "Signed in as" on a device signed in to a server
  viewer: string
  // Who is signed in on this device; null where the persona can be switched.
  signedIn: { name: string; team: string | null } | null
  options: { id: string; text: string }[] // none on a signed-in device
}

export interface ToastView {
  text: string | null
}

// The notice after a paper was written (`paperToast`, params: kind, file, files, folder, problem).
export interface PaperToastView {
  text: string // "Saved “Matka Kulfi House — MKH·04 — MKH-2026-27-041.pdf” in Documents", "Could not save the bill — …"
  open: string | null // "Open" after a save, null after a problem
}

export interface KeptStatusView {
  text: string | null
}

// ---- A business connected to a server ----

// The shell's quiet line (`syncStatus`, params: connection, reason, waiting).
export interface SyncStatusView {
  text: string | null // "Offline · 3 changes waiting", "Signed out — …"; null for a business not connected
  tone: 'ok' | 'busy' | 'off' | 'out'
  detail: string | null // the host's reason, as the line's tooltip
}

// The picker's join sheet (`joinSheet`, params: address, code, joining, refusal).
export interface JoinSheetView {
  title: string
  addressLabel: string
  addressPlaceholder: string
  codeLabel: string
  codePlaceholder: string
  joinText: string
  canJoin: boolean
  problem: string | null
  note: string
}

// Where the route goes when this device's new orders got other ids (`movedRoute`,
// params: path, moved).
export interface MovedRouteView {
  path: string | null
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
  join: string | null // "Join a business" on a server, where a business can be kept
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
