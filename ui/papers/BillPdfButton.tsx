import { FileDown } from 'lucide'
import { useCoreStore } from '../bridge/useCore'
import { useWatched } from '../bridge/watched'
import { Icon } from '../shell/Icon'
import { paperCommands } from './paperCommands'
import { billInPrint, printBill } from './printBill'

// Writes the order's bill to a PDF through the host; there is none in a plain browser.
// While a bill is being written the button says it is unavailable yet keeps the focus,
// so the keyboard stays where it was.
export function BillPdfButton({ orderId, label }: { orderId: string; label: string }) {
  const store = useCoreStore()
  const busy = useWatched(billInPrint) !== null
  if (paperCommands() === null) return null
  return (
    <button
      type="button"
      class="btn"
      aria-disabled={busy ? 'true' : undefined}
      onClick={() => {
        if (!busy) void printBill(store, orderId)
      }}
    >
      <Icon icon={FileDown} size={14} /> {label}
    </button>
  )
}
