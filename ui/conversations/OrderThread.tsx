import { useEffect, useMemo } from 'preact/hooks'
import { useDispatch, useView } from '../bridge/useCore'
import { TopBar } from '../shell/TopBar'
import { useStateAcrossSplit } from '../shell/useStateAcrossSplit'
import { BillingSheet } from './BillingSheet'
import { Composer } from './Composer'
import { OrderActionSheets } from './OrderActionSheets'
import { OrderCard } from './OrderCard'
import { takeNextStep } from './takeNextStep'
import type { PaymentsChoice, ThreadSheet } from './threadSheet'
import { ThreadTopBar } from './ThreadTopBar'
import { Timeline } from './Timeline'

// Enough entries to fill a tall window; a long thread is read in
// steps of this many.
const TIMELINE_STEP = 30

const NO_SHEET: ThreadSheet = { kind: 'none' }
const COMPOSER_PLACEHOLDER = 'Message the order team…'

interface OrderThreadProps {
  orderId: string
  // Shown in a split pane: no back button.
  embedded?: boolean
}

// The one screen where an order is read and worked on. Shown for another order, it
// starts with an empty composer, no sheet, no reason and the choice to keep money on
// record, and redraws only what differs: opening the next order beside the inbox does
// not build the thread anew.
export function OrderThread({ orderId, embedded = false }: OrderThreadProps) {
  const [limit, setLimit] = useStateAcrossSplit(`thread ${orderId} limit`, TIMELINE_STEP)
  const [sheet, setSheet] = useStateAcrossSplit<ThreadSheet>(`thread ${orderId} sheet`, NO_SHEET)
  const [reason, setReason] = useStateAcrossSplit(`thread ${orderId} reason`, '')
  const [choice, setChoice] = useStateAcrossSplit<PaymentsChoice>(`thread ${orderId} choice`, 'keep')
  const thread = useView('orderThread', { orderId })
  const timeline = useView('orderTimeline', { orderId, limit })
  const dispatch = useDispatch()

  const seenKey = thread.found ? thread.seenKey : null
  const messageCount = timeline.found ? timeline.messageCount : 0
  useEffect(() => {
    if (seenKey !== null) dispatch({ type: 'SET_SEEN', key: seenKey })
  }, [seenKey, messageCount])

  // The view models come back as the same objects while they say the same, so a new
  // message redraws the timeline and leaves the head of the thread as it was.
  const head = useMemo(() => {
    if (!thread.found) return null
    const openBilling = () => setSheet({ kind: 'billing' })
    const nextStep = thread.nextStep
    return (
      <>
        <ThreadTopBar
          thread={thread}
          embedded={embedded}
          onBilling={openBilling}
          onMore={() => setSheet({ kind: 'more' })}
        />
        <OrderCard thread={thread} onNextStep={() => nextStep && takeNextStep(nextStep, dispatch, openBilling)} />
      </>
    )
  }, [thread, embedded])
  const entries = useMemo(
    () =>
      timeline.found && (
        <Timeline
          of={orderId}
          timeline={timeline}
          showNewest={(count) => setLimit((current) => Math.max(current, count))}
          step={TIMELINE_STEP}
        />
      ),
    [orderId, timeline],
  )

  if (!thread.found) return <TopBar back title="Order not found" />

  const closeSheet = () => setSheet(NO_SHEET)
  return (
    <div class="thread">
      {head}
      {entries}
      {thread.composer && (
        <Composer
          draftKey={`order ${thread.orderId}`}
          placeholder={COMPOSER_PLACEHOLDER}
          sendAction={(text) => ({ type: 'SEND_MESSAGE', orderId: thread.orderId, kind: 'text', text })}
        />
      )}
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
