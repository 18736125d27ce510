import { useEffect, useState } from 'preact/hooks'
import { useDispatch, useView } from '../bridge/useCore'
import { TopBar } from '../shell/TopBar'
import { BillingSheet } from './BillingSheet'
import { Composer } from './Composer'
import { OrderActionSheets } from './OrderActionSheets'
import { OrderCard } from './OrderCard'
import { takeNextStep } from './takeNextStep'
import type { PaymentsChoice, ThreadSheet } from './threadSheet'
import { ThreadTopBar } from './ThreadTopBar'
import { Timeline } from './Timeline'
import type { OrderThreadView } from './viewModels'

// Enough entries to fill a tall window several times over; a long thread is read in
// steps of this many.
const TIMELINE_STEP = 60

const NO_SHEET: ThreadSheet = { kind: 'none' }

interface OrderThreadProps {
  orderId: string
  // Shown in a split pane: no back button.
  embedded?: boolean
}

// The one screen where an order is read and worked on. Whoever shows it keys it by the
// order id, so another order starts with an empty composer, no sheet, no reason and
// the choice to keep money on record.
export function OrderThread({ orderId, embedded = false }: OrderThreadProps) {
  const [limit, setLimit] = useState(TIMELINE_STEP)
  const [sheet, setSheet] = useState<ThreadSheet>(NO_SHEET)
  const [reason, setReason] = useState('')
  const [choice, setChoice] = useState<PaymentsChoice>('keep')
  const thread = useView<OrderThreadView>('orderThread', { orderId, limit })
  const dispatch = useDispatch()

  const seenKey = thread.found ? thread.seenKey : null
  const messageCount = thread.found ? thread.messageCount : 0
  useEffect(() => {
    if (seenKey !== null) dispatch({ type: 'SET_SEEN', key: seenKey })
  }, [seenKey, messageCount])

  if (!thread.found) return <TopBar back title="Order not found" />

  const openBilling = () => setSheet({ kind: 'billing' })
  const closeSheet = () => setSheet(NO_SHEET)
  const nextStep = thread.nextStep
  return (
    <div class="thread">
      <ThreadTopBar
        thread={thread}
        embedded={embedded}
        onBilling={openBilling}
        onMore={() => setSheet({ kind: 'more' })}
      />
      <OrderCard thread={thread} onNextStep={() => nextStep && takeNextStep(nextStep, dispatch, openBilling)} />
      <Timeline
        timeline={thread.timeline}
        messageCount={thread.messageCount}
        showNewest={(count) => setLimit((current) => Math.max(current, count))}
        step={TIMELINE_STEP}
      />
      {thread.composer && <Composer orderId={thread.orderId} />}
      {sheet.kind === 'billing' && <BillingSheet orderId={thread.orderId} onClose={closeSheet} />}
      {sheet.kind !== 'none' && sheet.kind !== 'billing' && (
        <OrderActionSheets
          orderId={thread.orderId}
          sheet={sheet}
          reason={reason}
          choice={choice}
          onReason={setReason}
          onChoice={setChoice}
          onSheet={setSheet}
        />
      )}
    </div>
  )
}
