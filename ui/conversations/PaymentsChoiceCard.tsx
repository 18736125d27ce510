import { Pill } from '../shell/Pill'
import type { PaymentsChoice } from './threadSheet'

interface PaymentsChoiceCardProps {
  received: string
  choice: PaymentsChoice
  onChoice: (choice: PaymentsChoice) => void
}

// What happens to money already received when an order is pulled back or cancelled.
export function PaymentsChoiceCard({ received, choice, onChoice }: PaymentsChoiceCardProps) {
  return (
    <div class="card">
      <span class="lbl">{received}</span>
      <div class="pills">
        <Pill a={choice === 'keep'} pressed={choice === 'keep'} onClick={() => onChoice('keep')}>
          Keep the money on record
        </Pill>
        <Pill a={choice === 'reverse'} pressed={choice === 'reverse'} onClick={() => onChoice('reverse')}>
          Mark as reversed
        </Pill>
      </div>
    </div>
  )
}
