import { useState } from 'preact/hooks'
import { BusinessPicker } from '../shell/BusinessPicker'
import { ScreenHead } from '../shell/ScreenHead'

// Placeholder until the owner's home is built: its header already switches business.
export function OwnerHome({ orderId }: { orderId?: string }) {
  const [picking, setPicking] = useState(false)
  return (
    <div class="home">
      <ScreenHead title="Owner home" onLabel={() => setPicking(true)} sub={orderId} />
      {picking && <BusinessPicker onClose={() => setPicking(false)} />}
    </div>
  )
}
