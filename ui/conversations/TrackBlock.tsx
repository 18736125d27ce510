import { Truck } from 'lucide'
import { Icon } from '../shell/Icon'
import type { TrackView } from './viewModels'

// Where the delivery is while the order is on its way.
export function TrackBlock({ track }: { track: TrackView }) {
  return (
    <div class="col trackline">
      <div class="row">
        <Icon icon={Truck} size={16} class="accent" />
        <span class="driver">
          <bdi>{track.driver}</bdi>
        </span>
        <span class="lbl accent eta">{track.eta}</span>
      </div>
      <div
        class="bar thin"
        role="progressbar"
        aria-label="Delivery progress"
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={track.pct}
      >
        <div style={{ width: `${track.pct}%` }} />
      </div>
      <div class="meta tracknote">
        <bdi>{track.note}</bdi>
      </div>
    </div>
  )
}
