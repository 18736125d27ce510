import { FileSpreadsheet } from 'lucide'
import { useState } from 'preact/hooks'
import { Icon } from '../shell/Icon'
import { BooksExportSheet } from './BooksExportSheet'
import { paperCommands } from './paperCommands'

// Opens the sheet that sends the books out as CSV files; there is none in a plain browser.
export function ExportBooksButton({ label }: { label: string }) {
  const [open, setOpen] = useState(false)
  if (paperCommands() === null) return null
  return (
    <>
      <button type="button" class="btn addrow" onClick={() => setOpen(true)}>
        <Icon icon={FileSpreadsheet} size={14} /> {label}
      </button>
      {open && <BooksExportSheet onClose={() => setOpen(false)} />}
    </>
  )
}
