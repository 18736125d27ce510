import { onEnter } from './onEnter'
import { takeFocus } from './takeFocus'

interface PaymentFormProps {
  amountText: string
  method: string
  methods: string[]
  placeholder: string
  recordLabel: string
  canRecord: boolean
  onAmountText: (text: string) => void
  onMethod: (method: string) => void
  onRecord: () => void
}

// Records money received: an advance before billing, a payment after.
export function PaymentForm(props: PaymentFormProps) {
  const { amountText, method, methods, placeholder, recordLabel, canRecord, onAmountText, onMethod, onRecord } = props
  return (
    <>
      <div class="row payrow">
        <input
          class="inp amount"
          ref={takeFocus}
          inputMode="decimal"
          placeholder={placeholder}
          aria-label={placeholder}
          value={amountText}
          onInput={(event) => onAmountText(event.currentTarget.value)}
          onKeyDown={onEnter(() => canRecord && onRecord())}
        />
        <select
          class="inp method"
          aria-label="Payment method"
          value={method}
          onChange={(event) => onMethod(event.currentTarget.value)}
        >
          {methods.map((name) => (
            <option key={name} value={name}>
              {name}
            </option>
          ))}
        </select>
      </div>
      <button type="button" class="btn p" disabled={!canRecord} onClick={onRecord}>
        {recordLabel}
      </button>
    </>
  )
}
