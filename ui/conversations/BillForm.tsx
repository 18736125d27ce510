import { Receipt } from 'lucide'
import { Icon } from '../shell/Icon'
import { onEnter } from './onEnter'
import { takeFocus } from './takeFocus'

interface BillFormProps {
  billRef: string
  label: string
  onBillRef: (billRef: string) => void
  onMarkBilled: () => void
}

const BILL_REF_PLACEHOLDER = 'Your bill reference (optional)'

// Marks an order billed under the business's own bill reference, freezing its value.
export function BillForm({ billRef, label, onBillRef, onMarkBilled }: BillFormProps) {
  return (
    <>
      <input
        class="inp"
        ref={takeFocus}
        placeholder={BILL_REF_PLACEHOLDER}
        aria-label={BILL_REF_PLACEHOLDER}
        value={billRef}
        onInput={(event) => onBillRef(event.currentTarget.value)}
        onKeyDown={onEnter(onMarkBilled)}
      />
      <button type="button" class="btn p" onClick={onMarkBilled}>
        <Icon icon={Receipt} size={14} /> {label}
      </button>
    </>
  )
}
