import type { CoreStore } from '../bridge/store'
import { hostMessage } from '../keep/hostChannel'
import { paperCommands } from './paperCommands'
import { showPaperNotice } from './paperNotice'

// Has the host write the books between the two dates (both days in) as CSV files, and
// says what came of it. True once they are written.
export async function exportBooks(store: CoreStore, from: string, to: string): Promise<boolean> {
  const commands = paperCommands()
  if (!commands) return false
  const books = store.view('booksCsv', { from, to })
  if (!books.ok) return false
  try {
    const { business, orders, payments, expenses } = books
    const saved = await commands.saveBooks({ business, from: books.from, to: books.to, orders, payments, expenses })
    showPaperNotice({ words: { kind: 'books', files: saved.files.length, folder: saved.folder }, paper: saved.paper })
    return true
  } catch (failure) {
    showPaperNotice({ words: { kind: 'books', problem: hostMessage(failure) }, paper: null })
    return false
  }
}
