import { Megaphone } from 'lucide'
import { drawnOnChange } from '../bridge/drawnOnChange'
import { sameView } from '../bridge/sameView'
import { Icon } from '../shell/Icon'
import { RequestCard } from './RequestCard'
import type { TimelineEntry } from './viewModels'

type Handoff = Extract<TimelineEntry, { kind: 'handoff' }>
type Bubble = Extract<TimelineEntry, { kind: 'bubble' }>

function HandoffLine({ entry }: { entry: Handoff }) {
  return (
    <div class={entry.money ? 'handoff money' : 'handoff'}>
      <span class="seg" aria-hidden="true" />
      <span class="htext">
        <bdi>{entry.text}</bdi>{' '}
        <span class="who">
          <bdi>{entry.who}</bdi>
        </span>
      </span>
    </div>
  )
}

const megaphoneIcon = <Icon icon={Megaphone} size={11} />

function MessageBubble({ entry }: { entry: Bubble }) {
  const bubbleClass = ['bubble', entry.own && 'me', entry.note && 'note', entry.bcast && 'bcast'].filter(Boolean).join(' ')
  return (
    <div class={entry.own ? 'msgrow me' : 'msgrow'}>
      <div class={bubbleClass}>
        <div class="meta">
          {entry.bcast && megaphoneIcon}
          <bdi>{entry.meta}</bdi>
        </div>
        {entry.note && <span class="lbl accent">Client note</span>}
        {entry.photo !== null && <div class="photobox">{entry.photo}</div>}
        <div class="btext">
          <bdi>{entry.text}</bdi>
        </div>
      </div>
    </div>
  )
}

function TimelineEntryView({ entry }: { entry: TimelineEntry }) {
  switch (entry.kind) {
    case 'request':
      return (
        <div class="reqbox">
          <RequestCard card={entry.card} />
        </div>
      )
    case 'handoff':
      return <HandoffLine entry={entry} />
    case 'bubble':
      return <MessageBubble entry={entry} />
  }
}

// One entry of an order's timeline: a request card, a hand-off line or a message. A
// long thread redraws only the entries that changed.
export const TimelineItem = drawnOnChange(TimelineEntryView, (before, after) => sameView(before.entry, after.entry))
