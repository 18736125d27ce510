import { useLayoutEffect, useRef, useState } from 'preact/hooks'
import { useView } from '../bridge/useCore'
import { Chip } from '../shell/Chip'
import { OrderRow } from './OrderRow'
import { scrollParent } from './scrollParent'
import { useRowWindow } from './useRowWindow'

const ARROW_STEPS: Record<string, number> = { ArrowDown: 1, ArrowUp: -1 }

// The owner's orders, newest activity first, filtered by a chip. However long the list,
// only the rows in view are drawn; the rest is the height they would take.
export function Inbox({ openId }: { openId?: string }) {
  const [chip, setChip] = useState('All')
  const [list, setList] = useState<HTMLDivElement | null>(null)
  const rowWindow = useRowWindow(list, '.orow')
  const inbox = useView('inbox', { chip, first: rowWindow.first, count: rowWindow.count, openId: openId ?? '' })
  const focusAfterDraw = useRef<number | null>(null)

  useLayoutEffect(() => {
    const index = focusAfterDraw.current
    if (index === null) return
    const row = list?.querySelector<HTMLElement>(`[data-index="${index}"]`)
    if (!row) return
    focusAfterDraw.current = null
    row.focus({ preventScroll: true })
    row.scrollIntoView({ block: 'nearest' })
  })

  const onKeyDown = (event: KeyboardEvent) => {
    const step = ARROW_STEPS[event.key]
    // A press that comes before the row the last one asked for is drawn walks on from
    // that row, not from the one that still holds the focus.
    const from = focusAfterDraw.current ?? (event.target as HTMLElement).dataset?.index
    if (!step || from === undefined || !list) return
    event.preventDefault()
    const to = Number(from) + step
    if (to < 0 || to >= inbox.total) return
    const row = list.querySelector<HTMLElement>(`[data-index="${to}"]`)
    if (row) {
      row.focus({ preventScroll: true })
      row.scrollIntoView({ block: 'nearest' })
    } else {
      // Beyond the drawn rows: scroll it into the window and focus it once drawn.
      focusAfterDraw.current = to
      scrollParent(list).scrollTop += step * rowWindow.rowHeight
    }
  }

  const below = inbox.total - inbox.first - inbox.rows.length
  return (
    <>
      <div class="chips" role="group" aria-label="Filter orders">
        {inbox.chips.map((c) => (
          <Chip key={c.text} on={c.on} onClick={() => setChip(c.text)}>
            {c.text}
          </Chip>
        ))}
      </div>
      {inbox.empty !== null ? (
        <p class="empty">{inbox.empty}</p>
      ) : (
        <div
          class="list"
          ref={setList}
          aria-label="Orders"
          role="region"
          style={{ paddingTop: `${inbox.first * rowWindow.rowHeight}px`, paddingBottom: `${below * rowWindow.rowHeight}px` }}
          onKeyDown={onKeyDown}
        >
          {inbox.rows.map((row, offset) => (
            <OrderRow key={row.id} row={row} index={inbox.first + offset} />
          ))}
        </div>
      )}
    </>
  )
}
