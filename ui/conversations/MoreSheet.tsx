import { CircleX, RotateCcw } from 'lucide'
import { useId } from 'preact/hooks'
import { Icon } from '../shell/Icon'
import { Sheet } from '../shell/Sheet'

interface MoreSheetProps {
  onMoveBack: () => void
  onCancel: () => void
  onClose: () => void
}

// The owner's rarer moves on a live order.
export function MoreSheet({ onMoveBack, onCancel, onClose }: MoreSheetProps) {
  const titleId = useId()
  return (
    <Sheet onClose={onClose} labelledBy={titleId}>
      <strong id={titleId} class="stitle">
        More actions
      </strong>
      <div class="col">
        <button type="button" class="btn actrow" onClick={onMoveBack}>
          <Icon icon={RotateCcw} size={16} />
          <span>Move back</span>
        </button>
        <button type="button" class="btn d actrow" onClick={onCancel}>
          <Icon icon={CircleX} size={16} />
          <span>Cancel order</span>
        </button>
      </div>
    </Sheet>
  )
}
