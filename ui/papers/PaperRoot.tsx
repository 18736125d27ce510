import { useWatched } from '../bridge/watched'
import { BillPaper } from './BillPaper'
import { billInPrint } from './printBill'

// The bill being printed, if one is: on the page only until the host has written it.
export function PaperRoot() {
  const bill = useWatched(billInPrint)
  if (bill === null) return null
  return <BillPaper key={bill.orderId} orderId={bill.orderId} onDrawn={bill.drawn} />
}
