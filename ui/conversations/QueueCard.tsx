import { drawnOnChange } from '../bridge/drawnOnChange'
import { sameView } from '../bridge/sameView'
import { MiniRow } from '../shell/MiniRow'
import { goTo } from '../shell/router'
import { StageStamp } from '../shell/StageStamp'
import type { QueueCardView } from './channelViewModels'

interface QueueCardProps {
  card: QueueCardView
  // Runs the card's next step; one function for the life of the queue.
  onNextStep: (card: QueueCardView) => void
}

function QueueCardContent({ card, onNextStep }: QueueCardProps) {
  return (
    <div class={card.selected ? 'qcard sel' : 'qcard'}>
      <MiniRow
        avatar={card.avatar}
        title={<bdi>{card.client}</bdi>}
        code={card.code}
        meta={
          <>
            <bdi>{card.title}</bdi>
            <br />
            {card.due}
          </>
        }
        right={card.stamp && <StageStamp stage={card.stamp} />}
        onClick={() => goTo(card.path)}
      />
      {card.nextStep && (
        <button type="button" class="btn p" onClick={() => onNextStep(card)}>
          {card.nextStep.label}
        </button>
      )}
    </div>
  )
}

// One order of a member's queue: the order at a glance, and the team's next step on it
// when it sits in one of the team's stages. A queue redraws only the cards that changed.
export const QueueCard = drawnOnChange(QueueCardContent, (before, after) => sameView(before.card, after.card))
