import { useState } from 'preact/hooks'
import { useView } from '../bridge/useCore'
import { goTo } from '../shell/router'
import { growOnScroll } from './useGrowOnScroll'
import type { BoardCardView, BoardColumnView } from './viewModels'

// More cards for a column scrolled near its end.
const MORE_CARDS = 20

// The live orders as columns of the workflow; a card opens its order.
export function OrderBoard() {
  const [limits, setLimits] = useState<number[]>([])
  const board = useView('orderBoard', { limits })
  const grow = (index: number, shown: number) =>
    setLimits((last) => {
      const next = [...last]
      for (let i = 0; i < board.columns.length; i++) next[i] ??= board.columns[i].cards.length
      next[index] = shown + MORE_CARDS
      return next
    })
  return (
    <div class="board">
      {board.columns.map((column, index) => (
        <BoardColumn
          key={index}
          column={column}
          emptyText={board.emptyColumn}
          onNearEnd={() => column.more && grow(index, column.cards.length)} />
      ))}
    </div>
  )
}

interface BoardColumnProps {
  column: BoardColumnView
  emptyText: string
  onNearEnd: () => void
}

function BoardColumn({ column, emptyText, onNearEnd }: BoardColumnProps) {
  return (
    <section class="bcol" aria-label={column.title} onScroll={growOnScroll(onNearEnd)}>
      <div class="lanehead">
        <span class="lbl accent">{column.title}</span>
        <span class="cnt">{column.count}</span>
      </div>
      {column.cards.length === 0 ? (
        <div class="lane-empty">{emptyText}</div>
      ) : (
        column.cards.map((card) => <BoardCard key={card.id} card={card} />)
      )}
    </section>
  )
}

function BoardCard({ card }: { card: BoardCardView }) {
  return (
    <button type="button" class="bcard" onClick={() => goTo(card.path)}>
      <span class="row">
        <span class="keytag">{card.code}</span>
        {card.unread && <span class="badge" role="img" aria-label="unread" />}
      </span>
      <strong class="bclient">{card.client}</strong>
      <span class="meta">{card.title}</span>
      <span class="meta small">{card.due}</span>
    </button>
  )
}
