import { takeFocus } from './takeFocus'
import type { BillingSheetFound } from './viewModels'

interface BillingActionsProps {
  primary: BillingSheetFound['primary']
  onSettle: () => void
  onBill: () => void
  onPay: () => void
  onThread: () => void
}

// The billing sheet's row of next moves, led by the one the order's money calls for,
// which takes the focus whenever the row comes back after a form was sent.
export function BillingActions({ primary, onSettle, onBill, onPay, onThread }: BillingActionsProps) {
  return (
    <div class="row">
      {primary === 'settle' && (
        <button type="button" class="btn p grow" ref={takeFocus} onClick={onSettle}>
          Mark paid
        </button>
      )}
      {primary === 'pay' && (
        <button type="button" class="btn p grow" ref={takeFocus} onClick={onPay}>
          Record payment
        </button>
      )}
      {primary === 'bill' && (
        <>
          <button type="button" class="btn p grow" ref={takeFocus} onClick={onBill}>
            Mark billed
          </button>
          <button type="button" class="btn" onClick={onPay}>
            Advance
          </button>
        </>
      )}
      <button type="button" class="btn" onClick={onThread}>
        Thread
      </button>
    </div>
  )
}
