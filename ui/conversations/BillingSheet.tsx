import { useId } from 'preact/hooks'
import { useDispatch, useView } from '../bridge/useCore'
import { BillPdfButton } from '../papers/BillPdfButton'
import { goTo } from '../shell/router'
import { Sheet } from '../shell/Sheet'
import { useStateAcrossSplit } from '../shell/useStateAcrossSplit'
import { BillForm } from './BillForm'
import { BillingActions } from './BillingActions'
import { PaymentForm } from './PaymentForm'
import { PaymentStatusStamp } from './PaymentStatusStamp'
import { Statement } from './Statement'

type BillingMode = 'none' | 'bill' | 'pay'

const FIRST_METHOD = 'UPI'
const OUTSIDE_BILLING_NOTE =
  "Billing happens outside Ondaro. Marking billed snapshots today's value so payments track against a fixed number."

// An order's bill and the money received against it. What it types lives only while
// it is open; what it shows follows the state, so a recorded payment shows at once.
export function BillingSheet({ orderId, onClose }: { orderId: string; onClose: () => void }) {
  const [mode, setMode] = useStateAcrossSplit<BillingMode>(`billing ${orderId} mode`, 'none')
  const [billRef, setBillRef] = useStateAcrossSplit(`billing ${orderId} reference`, '')
  const [amountText, setAmountText] = useStateAcrossSplit(`billing ${orderId} amount`, '')
  const [method, setMethod] = useStateAcrossSplit(`billing ${orderId} method`, FIRST_METHOD)
  const billing = useView('billingSheet', { orderId, amountText })
  const dispatch = useDispatch()
  const headingId = useId()
  if (!billing.found) return null

  const markBilled = () => {
    dispatch({ type: 'MARK_BILLED', orderId, billRef })
    setMode('none')
  }
  const record = () => {
    dispatch({ type: 'RECORD_PAYMENT', orderId, amountPaise: billing.amountPaise, method })
    setAmountText('')
    setMethod(FIRST_METHOD)
    setMode('none')
  }
  const settle = () => {
    dispatch({ type: 'SETTLE', orderId })
    onClose()
  }
  const openThread = () => {
    onClose()
    goTo(billing.threadPath)
  }

  return (
    <Sheet onClose={onClose} labelledBy={headingId}>
      <div class="row bhead">
        <strong id={headingId}>
          <bdi>{billing.heading}</bdi>
        </strong>
        <PaymentStatusStamp stamp={billing.stamp} />
      </div>
      <div class="meta">
        <bdi>{billing.meta}</bdi>
      </div>
      <Statement rows={billing.statement} balance={billing.balance} />
      {!billing.billed && <p class="meta wrap">{OUTSIDE_BILLING_NOTE}</p>}
      {mode === 'bill' && (
        <BillForm billRef={billRef} label={billing.billLabel} onBillRef={setBillRef} onMarkBilled={markBilled} />
      )}
      {mode === 'pay' && (
        <PaymentForm
          amountText={amountText}
          method={method}
          methods={billing.methods}
          placeholder={billing.amountPlaceholder}
          recordLabel={billing.recordLabel}
          canRecord={billing.canRecord}
          onAmountText={setAmountText}
          onMethod={setMethod}
          onRecord={record}
        />
      )}
      {mode === 'none' && (
        <BillingActions
          primary={billing.primary}
          onSettle={settle}
          onBill={() => setMode('bill')}
          onPay={() => setMode('pay')}
          onThread={openThread}
        />
      )}
      {mode === 'none' && billing.billPdf !== null && <BillPdfButton orderId={orderId} label={billing.billPdf} />}
      {billing.fullyReceived && <p class="meta wrap">Fully received — move to Paid? Your call, never automatic.</p>}
    </Sheet>
  )
}
