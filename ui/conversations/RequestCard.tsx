import { CircleCheck, CircleX, Clock, TriangleAlert } from 'lucide'
import { useDispatch } from '../bridge/useCore'
import { Icon } from '../shell/Icon'
import { Pill } from '../shell/Pill'
import type { RequestCardView, RequestStatusLine } from './viewModels'

// Drawn once: a redraw of a card passes over the same icons.
const STATUS_ICONS = {
  clock: <Icon icon={Clock} size={14} />,
  'check-circle': <Icon icon={CircleCheck} size={14} />,
  'x-circle': <Icon icon={CircleX} size={14} />,
}
const urgentIcon = <Icon icon={TriangleAlert} size={11} />

function RequestStatus({ status }: { status: RequestStatusLine }) {
  return (
    <div class={`rstatus ${status.tone}`}>
      {STATUS_ICONS[status.icon]}
      <span>{status.text}</span>
    </div>
  )
}

// A member's request to the owner, wherever it shows; the one place where it is decided.
export function RequestCard({ card }: { card: RequestCardView }) {
  const dispatch = useDispatch()
  const resolve = (approve: boolean) => dispatch({ type: 'RESOLVE_REQUEST', id: card.id, approve })
  return (
    <div class={card.compact ? 'reqcard compact' : 'reqcard'}>
      <div class="row">
        <span class="lbl accent rlabel">
          <bdi>{card.label}</bdi>
        </span>
        {card.urgent && (
          <span class="urgent">
            <Pill e>
              {urgentIcon} Urgent
            </Pill>
          </span>
        )}
      </div>
      <div class="rtitle">
        <bdi>{card.title}</bdi>
        {card.amount !== null && (
          <>
            {' · '}
            <span class="money sm">{card.amount}</span>
          </>
        )}
      </div>
      {card.detail !== null && (
        <div class="meta wrap">
          <bdi>{card.detail}</bdi>
        </div>
      )}
      {card.decide ? (
        <div class="row">
          <button type="button" class="btn p sm grow" onClick={() => resolve(true)}>
            Approve
          </button>
          <button type="button" class="btn sm grow" onClick={() => resolve(false)}>
            Decline
          </button>
        </div>
      ) : (
        card.status !== null && <RequestStatus status={card.status} />
      )}
      {card.offer !== null && (
        <div class="row">
          <button type="button" class="btn sm grow" onClick={() => dispatch({ type: 'RECORD_REQUEST_EXPENSE', id: card.id })}>
            {card.offer}
          </button>
          <button
            type="button"
            class="btn sm"
            onClick={() => dispatch({ type: 'RECORD_REQUEST_EXPENSE', id: card.id, skip: true })}
          >
            Not now
          </button>
        </div>
      )}
      {card.recorded && <div class="meta">Recorded in Books</div>}
    </div>
  )
}
