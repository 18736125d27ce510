import { useId } from 'preact/hooks'
import { Sheet } from '../shell/Sheet'
import { PaymentsChoiceCard } from './PaymentsChoiceCard'
import type { ReasonFields } from './threadSheet'
import type { OrderActionsFound } from './viewModels'

interface ReasonSheetProps extends ReasonFields {
  target: NonNullable<OrderActionsFound['target']>
}

const REASON_PLACEHOLDER = 'e.g. QC failed, remake batch'

// Why an order goes back to an earlier stage, and what becomes of money on record.
export function ReasonSheet(props: ReasonSheetProps) {
  const { target, received, reason, choice, canConfirm, onReason, onChoice, onConfirm, onClose } = props
  const titleId = useId()
  return (
    <Sheet onClose={onClose} labelledBy={titleId}>
      <strong id={titleId} class="stitle">
        <bdi>{target.title}</bdi>
      </strong>
      <input
        class="inp"
        data-autofocus
        placeholder={REASON_PLACEHOLDER}
        aria-label={REASON_PLACEHOLDER}
        value={reason}
        onInput={(event) => onReason(event.currentTarget.value)}
      />
      {target.paymentsBlock && received !== null && (
        <>
          <PaymentsChoiceCard received={received} choice={choice} onChoice={onChoice} />
          <p class="meta wrap">Pulling below Billed drops the billed snapshot; kept money stays as an advance.</p>
        </>
      )}
      <button type="button" class="btn p" disabled={!canConfirm} onClick={onConfirm}>
        Move back
      </button>
    </Sheet>
  )
}
