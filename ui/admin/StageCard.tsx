import { ChevronDown, ChevronUp, Lock, X } from 'lucide'
import { useDispatch } from '../bridge/useCore'
import { Chip } from '../shell/Chip'
import { Icon } from '../shell/Icon'
import { StageNameField } from './StageNameField'
import type { StageCardView } from './viewModels'

export type MoveDirection = -1 | 1

interface StageCardProps {
  card: StageCardView
  onMove: (id: string, dir: MoveDirection) => void
  onRemove: (id: string) => void
}

// One stage of the line. A locked stage keeps its place and its team; only its name changes here.
// The card is a group named by the stage, so its move buttons are heard with the stage they move.
export function StageCard({ card, onMove, onRemove }: StageCardProps) {
  const dispatch = useDispatch()
  return (
    <div class="card stage" role="group" aria-label={card.name}>
      <span class="idx" aria-hidden="true">
        {card.position}
      </span>
      <div class="col stagebody">
        <div class="row">
          <StageNameField card={card} />
          {card.locked && (
            <span class="lockicon" title={card.lockTitle} role="img" aria-label={card.lockTitle}>
              <Icon icon={Lock} size={12} />
            </span>
          )}
        </div>
        {card.locked ? (
          <div class="meta wrap">{card.lockLine}</div>
        ) : (
          <Chip onClick={() => dispatch({ type: 'STAGE_TEAM', id: card.id, teamId: card.nextTeamId ?? null })}>
            {card.chip}
          </Chip>
        )}
      </div>
      {!card.locked && (
        <>
          <div class="movebtns">
            {([-1, 1] as const).map((dir) => (
              <button
                key={dir}
                type="button"
                class="btn sm sq"
                data-stage={card.id}
                data-dir={dir}
                aria-label={dir < 0 ? card.moveUpLabel : card.moveDownLabel}
                onClick={() => onMove(card.id, dir)}
              >
                {dir < 0 ? <Icon icon={ChevronUp} size={14} /> : <Icon icon={ChevronDown} size={14} />}
              </button>
            ))}
          </div>
          <button
            type="button"
            class="btn sm sq remove"
            aria-label={card.removeLabel}
            onClick={() => onRemove(card.id)}
          >
            <Icon icon={X} size={14} />
          </button>
        </>
      )}
    </div>
  )
}
