import { TopBar } from '../shell/TopBar'

// Placeholder until the order thread is built.
export function OrderThread({ orderId }: { orderId: string }) {
  return <TopBar back title="Order thread" sub={orderId} />
}
