// The papers that leave Ondaro: a bill printed to a PDF and the books as CSV files,
// written by the host into the person's documents folder. The page hands over what
// goes on them and the parts of their names; the host builds the path and says which
// file it wrote. In a plain browser there is no host, and no paper can leave.

export interface BillFileParts {
  business: string
  code: string
  billRef: string
}

export interface BooksTexts {
  business: string
  from: string
  to: string
  orders: string
  payments: string
  expenses: string
}

// `paper` names what was written for `open`; only the host knows where it is.
export interface SavedBill {
  file: string
  folder: string
  paper: string
}

export interface SavedBooks {
  files: string[]
  folder: string
  paper: string
}

export interface PaperCommands {
  // Prints the page as it stands, the bill's markup in place, to a PDF.
  saveBill(parts: BillFileParts): Promise<SavedBill>
  saveBooks(texts: BooksTexts): Promise<SavedBooks>
  // Shows what was written with the desktop's own application for it.
  open(paper: string): Promise<void>
}

export function paperCommands(): PaperCommands | null {
  const host = window.ondaroHost
  if (!host) return null
  return {
    saveBill: async (parts) => (await host.invoke('paper_bill', { ...parts })) as SavedBill,
    saveBooks: async (texts) => (await host.invoke('paper_books', { ...texts })) as SavedBooks,
    open: async (paper) => {
      await host.invoke('paper_open', { paper })
    },
  }
}
