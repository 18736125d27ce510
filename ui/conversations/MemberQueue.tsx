import { ScreenHead } from '../shell/ScreenHead'

// Placeholder until the member's queue is built.
export function MemberQueue({ orderId }: { orderId?: string }) {
  return <ScreenHead title="Member queue" sub={orderId} />
}
