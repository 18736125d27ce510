import { watched } from '../bridge/watched'
import type { CoreStore } from '../bridge/store'
import { hostMessage } from '../keep/hostChannel'
import { paperCommands } from './paperCommands'
import { showPaperNotice } from './paperNotice'

// The bill on the page while the host prints it. `drawn` hears the root it was drawn in.
export interface BillInPrint {
  orderId: string
  drawn: (root: HTMLElement) => void
}

// One bill at a time: the host prints the page as it stands, which holds one paper.
export const billInPrint = watched<BillInPrint | null>(null)

// A face that never arrives must not hold the bill back for ever; the engine prints
// with the fallback then.
const LONGEST_FONT_WAIT_MS = 3000

// The faces of the bill's texts are fetched once its text is laid out; the host prints
// only once they are in.
async function laidOutWithFonts(root: HTMLElement) {
  root.getBoundingClientRect()
  const patience = new Promise<void>((resume) => setTimeout(resume, LONGEST_FONT_WAIT_MS))
  await Promise.race([document.fonts.ready, patience])
}

// Puts the bill's markup on the page, has the host print it to a PDF, takes it away
// again and says what came of it.
export async function printBill(store: CoreStore, orderId: string) {
  const commands = paperCommands()
  if (!commands || billInPrint.get() !== null) return
  const bill = store.view('billPaper', { orderId })
  if (!bill.found) return
  try {
    const root = await new Promise<HTMLElement>((drawn) => billInPrint.set({ orderId, drawn }))
    await laidOutWithFonts(root)
    const saved = await commands.saveBill(bill.fileParts)
    showPaperNotice({ words: { kind: 'bill', file: saved.file, folder: saved.folder }, paper: saved.paper })
  } catch (failure) {
    showPaperNotice({ words: { kind: 'bill', problem: hostMessage(failure) }, paper: null })
  } finally {
    billInPrint.set(null)
  }
}
