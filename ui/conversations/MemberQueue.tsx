import { useCallback, useLayoutEffect, useState } from 'preact/hooks'
import { useDispatch, useView } from '../bridge/useCore'
import { EmptyDetail } from '../shell/EmptyDetail'
import { replacePath } from '../shell/router'
import { ScreenHead } from '../shell/ScreenHead'
import { useIsWide } from '../shell/useIsWide'
import { BillingSheet } from './BillingSheet'
import type { QueueCardView } from './channelViewModels'
import { MoreWhenSeen } from './MoreWhenSeen'
import { OrderThread } from './OrderThread'
import { QueueCard } from './QueueCard'
import { takeNextStep } from './takeNextStep'

// Enough cards to fill a tall window; a long queue is laid out in steps of this many.
const QUEUE_STEP = 40

// A member's home: the orders that involve the team. A wide window keeps the queue beside
// the open order's thread and always has an order open when the queue holds one.
export function MemberQueue({ orderId }: { orderId?: string }) {
  const wide = useIsWide()
  const [limit, setLimit] = useState(QUEUE_STEP)
  const [billingOrderId, setBillingOrderId] = useState<string | null>(null)
  const queue = useView('memberQueue', { orderId: orderId ?? '', limit })
  const dispatch = useDispatch()

  const firstPath = queue.firstPath
  useLayoutEffect(() => {
    if (wide && orderId === undefined && firstPath !== null) replacePath(firstPath)
  }, [wide, orderId, firstPath])

  // One function for the life of the screen, so that cards that say the same are not drawn again.
  const onNextStep = useCallback(
    (card: QueueCardView) => {
      if (card.nextStep) takeNextStep(card.nextStep, dispatch, () => setBillingOrderId(card.orderId))
    },
    [dispatch],
  )

  const list = (
    <>
      <ScreenHead title={<bdi>{queue.title}</bdi>} sub={<bdi>{queue.sub}</bdi>} />
      <div class="page">
        {queue.cards.length === 0 ? (
          <p class="empty">Nothing in your queue right now.</p>
        ) : (
          queue.cards.map((card) => <QueueCard key={card.orderId} card={card} onNextStep={onNextStep} />)
        )}
        {queue.cards.length < queue.total && (
          <MoreWhenSeen key={queue.cards.length} onSeen={() => setLimit(queue.cards.length + QUEUE_STEP)} />
        )}
      </div>
    </>
  )
  // Drawn in the same place at every width, so a sheet open while the window crosses
  // the split keeps what was typed into it.
  const billing = billingOrderId !== null && (
    <BillingSheet orderId={billingOrderId} onClose={() => setBillingOrderId(null)} />
  )
  return (
    <>
      {wide ? (
        <div class="split">
          <div class="split-list">{list}</div>
          <div class="split-detail">
            {orderId !== undefined ? (
              <OrderThread orderId={orderId} embedded />
            ) : (
              <EmptyDetail text="Pick an order from your queue" />
            )}
          </div>
        </div>
      ) : (
        list
      )}
      {billing}
    </>
  )
}
