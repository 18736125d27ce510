import { StageStrip } from './StageStrip'
import { TrackBlock } from './TrackBlock'
import type { OrderThreadFound } from './viewModels'

// The order's facts at the head of its thread: where it stands, what comes next, where
// the delivery is and what it is worth.
export function OrderCard({ thread, onNextStep }: { thread: OrderThreadFound; onNextStep: () => void }) {
  return (
    <section class="ocard" aria-label="Order">
      <div class="ohead">
        <bdi>{thread.heading}</bdi>
      </div>
      {thread.steps !== null && <StageStrip steps={thread.steps} />}
      <div class="ostatus">
        <span class={thread.status.alert ? 'alert' : 'current'}>
          <bdi>{thread.status.text}</bdi>
        </span>
        {thread.nextStep !== null && (
          <button type="button" class="btn sm" onClick={onNextStep}>
            {thread.nextStep.label} →
          </button>
        )}
      </div>
      {thread.track !== null && <TrackBlock track={thread.track} />}
      {thread.value !== null && (
        <div class="row moneyline">
          <span>
            Value <b>{thread.value}</b>
          </span>
        </div>
      )}
    </section>
  )
}
