import { Stamp } from '../shell/Stamp'
import type { BillingSheetFound } from './viewModels'

// Where an order's money stands: not billed, awaiting payment, part paid or paid.
export function PaymentStatusStamp({ stamp }: { stamp: BillingSheetFound['stamp'] }) {
  return <Stamp tone={stamp.tone}>{stamp.text}</Stamp>
}
