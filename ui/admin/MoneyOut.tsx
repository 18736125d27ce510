import { MiniRow } from '../shell/MiniRow'
import type { BooksView } from './viewModels'

interface MoneyOutProps {
  books: BooksView
  onOpen: (orderId: string) => void
  onMore: () => void
}

// The button inside a row opens the sheet on its own, never the row's handler as well.
function keepFromRow(event: Event) {
  event.stopPropagation()
}

// Delivered and billed orders whose money is not in yet; each opens its billing sheet.
export function MoneyOut({ books, onOpen, onMore }: MoneyOutProps) {
  return (
    <section class="col" aria-label="Money out there">
      <h2 class="lbl accent">{books.moneyOutHeading}</h2>
      {books.nothingOutstanding !== null && <p class="empty">{books.nothingOutstanding}</p>}
      {books.moneyOut.map((row) => (
        <MiniRow
          key={row.orderId}
          title={row.title}
          code={row.code}
          meta={row.meta}
          onClick={() => onOpen(row.orderId)}
          right={
            <button
              type="button"
              class="btn sm"
              aria-haspopup="dialog"
              onKeyDown={keepFromRow}
              onClick={(event) => {
                keepFromRow(event)
                onOpen(row.orderId)
              }}
            >
              {row.button}
            </button>
          }
        />
      ))}
      {books.moreMoneyOut !== null && (
        <button type="button" class="btn" onClick={onMore}>
          {books.moreMoneyOut}
        </button>
      )}
    </section>
  )
}
