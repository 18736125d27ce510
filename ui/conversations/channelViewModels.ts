// The view models the core builds for a member's queue and the team channels. Every
// text that depends on the state, and every decision of what shows, arrives here ready.

import type { AvatarLook, StageStampView } from '../shell/viewModels'
import type { NextStepView, TimelineEntry } from './viewModels'

// ---- The member's queue (`memberQueue`, params: orderId, limit) ----

export interface QueueCardView {
  orderId: string
  path: string // "/order/o1"
  selected: boolean // the order the route names
  avatar: AvatarLook // of the client's name
  client: string
  code: string // "MKH·01"
  title: string // the order's title
  due: string // "due Tomorrow"
  stamp: StageStampView | null // the order's stage
  nextStep: NextStepView | null // "Done — move to Ready", "Mark billed", "Payments"
}

export interface MemberQueueView {
  title: string // "Suresh — my queue"
  sub: string // "Orders that involve Kitchen — act when it's your stage."
  total: number // cards in all
  cards: QueueCardView[] // the top `limit` in queue order
  firstPath: string | null // the first card's route: what a wide window opens when the route names none
}

// ---- Which view the team channels screen shows (`teamChannels`, params: teamId, wide) ----

export interface TeamChannelsView {
  view: 'channel' | 'list' | 'split'
  teamId: string | null // the channel shown, or selected in the split; null: none at all
  root: boolean // a member's own channel, under the screen's own header
}

// ---- The owner's list of teams (`teamList`, params: selectedTeamId) ----

export interface TeamRowView {
  teamId: string
  path: string // "/teams/kitchen"
  selected: boolean
  avatar: AvatarLook
  name: string
  members: string // "Suresh +1", "No members yet"
  when: string | null // of the last message, when there is one
  preview: string // "You: …", "Ravi: …", "No messages yet"
  unread: { count: number; label: string } | null // "2 unread"
}

export interface TeamListView {
  rows: TeamRowView[]
}

// ---- One channel (`teamChannel`, params: teamId, root; `channelTimeline`, params: teamId, limit) ----

export interface ChannelHead {
  label: string | null // a root channel's "Kitchen · Matka Kulfi House"
  title: string // "Team" for a root channel, else the team's name
  sub: string // "Suresh +1", or with " · " and the business name
}

export interface TeamChannelFound {
  found: true
  teamId: string
  seenKey: string // "c:" + the team id, for SET_SEEN
  head: ChannelHead
  placeholder: string // "Message Kitchen…"
}

export type TeamChannelView = TeamChannelFound | { found: false }

export interface ChannelTimelineFound {
  found: true
  total: number // messages and requests
  messageCount: number // the channel's messages
  entries: TimelineEntry[] // bubbles and request cards, the newest `limit`
}

export type ChannelTimelineView = ChannelTimelineFound | { found: false }

// ---- The broadcast sheet (`broadcastSheet`, params: leftOut, text) ----

export interface BroadcastSheetView {
  chips: { teamId: string; name: string; on: boolean }[]
  teamIds: string[] // the chosen teams, in team order
  sendLabel: string // " Send to 3 teams", after the megaphone
  canSend: boolean
}

// ---- The notification rules sheet (`notificationRules`) ----

export interface NotificationRulesView {
  rows: { event: string; initial: string }[]
  settings: string[] // "Ping", "Digest", "Off"
}
