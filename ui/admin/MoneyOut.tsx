import { MiniRow } from '../shell/MiniRow'
import type { BooksView } from './viewModels'

interface MoneyOutProps {
  books: BooksView
  onOpen: (orderId: string) => void
  onMore: () => void
}

// Delivered and billed orders whose money is not in yet; each opens its billing sheet.
// A click anywhere on a row opens it; from the keyboard the row's button does, so no
// control sits inside another.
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
          onPointerClick={() => onOpen(row.orderId)}
          right={
            <button
              type="button"
              class="btn sm"
              aria-haspopup="dialog"
              onClick={(event) => {
                // The row would open the same sheet a second time.
                event.stopPropagation()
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
