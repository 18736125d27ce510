import { useId, useRef, useState } from 'preact/hooks'
import { useCoreStore, useView } from '../bridge/useCore'
import { Sheet } from '../shell/Sheet'
import { exportBooks } from './exportBooks'

// The days whose books go out: this month's, unless the owner picks others. The sheet
// closes once the files are written; after a failure it stays, with the notice saying why.
export function BooksExportSheet({ onClose }: { onClose: () => void }) {
  const store = useCoreStore()
  const [range, setRange] = useState(() => {
    const thisMonth = store.view('booksExport', { fromText: '', toText: '' })
    return { fromText: thisMonth.from, toText: thisMonth.to }
  })
  const sheet = useView('booksExport', range)
  const [writing, setWriting] = useState(false)
  const stillOpen = useRef(true)
  const titleId = useId()
  const problemId = useId()

  const close = () => {
    stillOpen.current = false
    onClose()
  }
  const send = async () => {
    if (!sheet.valid || writing) return
    setWriting(true)
    const written = await exportBooks(store, sheet.from, sheet.to)
    if (!stillOpen.current) return
    setWriting(false)
    if (written) close()
  }
  const described = sheet.problem !== null ? problemId : undefined

  return (
    <Sheet onClose={close} labelledBy={titleId}>
      <strong id={titleId} class="stitle">
        {sheet.title}
      </strong>
      <div class="row range">
        <label class="col">
          <span class="lbl">{sheet.fromLabel}</span>
          <input
            type="date"
            class="inp"
            data-autofocus
            aria-describedby={described}
            value={range.fromText}
            onInput={(event) => setRange((latest) => ({ ...latest, fromText: event.currentTarget.value }))}
          />
        </label>
        <label class="col">
          <span class="lbl">{sheet.toLabel}</span>
          <input
            type="date"
            class="inp"
            aria-describedby={described}
            value={range.toText}
            onInput={(event) => setRange((latest) => ({ ...latest, toText: event.currentTarget.value }))}
          />
        </label>
      </div>
      {sheet.problem !== null && (
        <p id={problemId} class="meta wrap refusal">
          {sheet.problem}
        </p>
      )}
      {sheet.summary !== '' && <p class="wrap">{sheet.summary}</p>}
      <p class="meta wrap">{sheet.note}</p>
      <button type="button" class="btn p" disabled={!sheet.valid || writing} onClick={() => void send()}>
        {sheet.exportLabel}
      </button>
    </Sheet>
  )
}
