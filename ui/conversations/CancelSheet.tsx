import { useId } from 'preact/hooks'
import { Sheet } from '../shell/Sheet'
import { PaymentsChoiceCard } from './PaymentsChoiceCard'
import type { ReasonFields } from './threadSheet'

interface CancelSheetProps extends ReasonFields {
  cancelLine: string
}

// Cancelling needs a reason for the thread and, with money on record, a decision on it.
export function CancelSheet(props: CancelSheetProps) {
  const { cancelLine, received, reason, choice, canConfirm, onReason, onChoice, onConfirm, onClose } = props
  const titleId = useId()
  return (
    <Sheet onClose={onClose} labelledBy={titleId}>
      <strong id={titleId} class="stitle">
        Cancel this order?
      </strong>
      <p class="meta wrap">{cancelLine}</p>
      <input
        class="inp"
        data-autofocus
        placeholder="Reason"
        aria-label="Reason"
        value={reason}
        onInput={(event) => onReason(event.currentTarget.value)}
      />
      {received !== null && <PaymentsChoiceCard received={received} choice={choice} onChoice={onChoice} />}
      <button type="button" class="btn d" disabled={!canConfirm} onClick={onConfirm}>
        Cancel order
      </button>
    </Sheet>
  )
}
