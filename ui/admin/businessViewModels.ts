// The view models of the owner's business screen and its two sheets: the business's
// own names, its teams and its people. Every text and decision arrives ready from the core.

import type { AvatarLook } from '../shell/viewModels'

export type AvatarColour = 'indigo' | 'clay' | 'sage' | 'stone' | 'charcoal'

// ---- The business screen (`businessSettings`) ----

// A name edited in place; leaving it sends `{type, [field]: text}`.
export interface BusinessFieldView {
  key: 'name' | 'city' | 'ownerName'
  label: string // "Business name", "City", "Your name"
  value: string
  type: 'BUSINESS_RENAME' | 'BUSINESS_CITY' | 'OWNER_RENAME'
  field: 'name' | 'city'
  blankAllowed: boolean // a blank city is kept; a blank name is refused
}

export interface TeamSettingsRow {
  id: string
  name: string
  nameLabel: string // "Team name"
  avatar: AvatarLook
  colour: AvatarColour
  people: number
  stages: number
  meta: string // "2 people · does 3 stages"
  removable: boolean
  removeRefusal: string | null // why it cannot go, while it cannot
  removeLabel: string // "Remove Kitchen"
}

export interface MoveTarget {
  teamId: string
  name: string
}

export interface PersonSettingsRow {
  id: string
  name: string
  nameLabel: string // "Name"
  avatar: AvatarLook
  role: string | null
  joined: boolean
  status: 'Invited' | 'Joined'
  joinText: string | null // "Mark joined" while invited
  joinLabel: string | null // "Mark Ravi joined"
  moveText: string // "Move to…"
  moveLabel: string // "Move Ravi to another team"
  moveTo: MoveTarget[] // every team but the person's own
  inviteText: string | null // "Invite" on a business connected to a server
  inviteLabel: string | null
  revokeText: string | null // "Sign out" for a person who has joined, once connected
  revokeLabel: string | null
  removeLabel: string // "Remove Ravi"
}

export interface PeopleGroupView {
  teamId: string | null // null: the people whose team is gone
  teamName: string // "No team" for those
  people: PersonSettingsRow[]
  empty: string | null // "No one in Kitchen yet"
}

export interface BusinessSettingsView {
  title: string // "Business"
  sub: string // the business's name
  fields: BusinessFieldView[]
  teamsHeading: string
  teams: TeamSettingsRow[]
  addTeamText: string
  peopleHeading: string
  groups: PeopleGroupView[]
  addPersonText: string
  canAddPerson: boolean
  addPersonNote: string | null // why no one can be added yet
  exportText: string | null // "Export business…" where a file can be saved
  exportName: string // the name the file is offered under
  exportNote: string | null // "Saved." or why not, after an export
}

// ---- Other devices, on the business screen (`syncConnect`, params: kept, connectedTo,
// address, connecting, refusal, revoked, revokeFailure) ----

export interface SyncConnectForm {
  addressLabel: string // "Server address"
  addressPlaceholder: string
  connectText: string // "Connect", "Connecting…"
  canConnect: boolean
  note: string
}

export interface SyncConnectView {
  heading: string // "Devices"
  connect: SyncConnectForm | null // the owner's kept business, not connected yet
  problem: string | null // the host's refusal, in place
  connected: { text: string; note: string } | null // "Connected to …"
  outcome: string | null // what became of the last sign-out
}

// ---- The invite sheet (`inviteSheet`, params: person, code, expires, copied, refusal) ----

export interface InviteSheetView {
  title: string // "Invite Ravi"
  codeLabel: string
  code: string | null // once the host has it
  waiting: string | null // while it is asked for
  expires: string | null // "Valid until 11 Jan, 6:24 pm"
  note: string
  copyText: string // "Copy", "Copied"
  canCopy: boolean
  revokeText: string
  revokeLabel: string
  problem: string | null
  doneText: string
}

// ---- The new team sheet (`newTeamSheet`, params: name, colour) ----

export interface PaletteSwatch {
  colour: AvatarColour
  label: string // "Indigo"
  background: string
  color: string
  selected: boolean
}

export interface NewTeamSheetView {
  title: string
  nameLabel: string
  colourLabel: string
  palette: PaletteSwatch[]
  preview: AvatarLook // the tile the team will have
  problem: string | null // why the typed name cannot be taken
  addText: string
  canAdd: boolean
  add: { type: 'TEAM_ADD'; name: string; colour: AvatarColour } | null
}

// ---- The new person sheet (`newPersonSheet`, params: name, role, teamId) ----

export interface TeamChoice {
  teamId: string
  name: string
  selected: boolean
}

export interface NewPersonSheetView {
  title: string
  nameLabel: string
  roleLabel: string
  rolePlaceholder: string
  teamLabel: string
  teams: TeamChoice[]
  note: string
  problem: string | null
  addText: string
  canAdd: boolean
  add: { type: 'MEMBER_ADD'; name: string; role: string | null; teamId: string } | null
}
