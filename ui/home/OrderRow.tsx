import { drawnOnChange } from '../bridge/drawnOnChange'
import { sameView } from '../bridge/sameView'
import { Avatar } from '../shell/Avatar'
import { goTo } from '../shell/router'
import { Stamp } from '../shell/Stamp'
import type { OrderRowView } from './viewModels'

interface OrderRowProps {
  row: OrderRowView
  index: number
}

// One order in the inbox; a click or Enter opens its thread.
function DrawRow({ row, index }: OrderRowProps) {
  const open = () => goTo(row.path)
  return (
    <div
      class={row.sel ? 'orow sel' : 'orow'}
      role="link"
      tabIndex={0}
      data-index={index}
      aria-current={row.sel ? 'page' : undefined}
      onClick={open}
      onKeyDown={(event) => {
        if (event.key === 'Enter') open()
      }}
    >
      <Avatar look={row.avatar} />
      <div class="col orow-text">
        <div class="row">
          <span class="ttl">{row.name}</span>
          <span class="keytag">{row.code}</span>
          {row.when !== null && <span class={row.hot ? 'meta hot when' : 'meta when'}>{row.when}</span>}
        </div>
        <div class="meta">{row.title}</div>
        <div class="row">
          <span class="meta preview">{row.preview}</span>
          {row.stamp && <Stamp tone={row.stamp.tone}>{row.stamp.text}</Stamp>}
          {row.unreadLabel !== null && (
            <span class="count" aria-label={row.unreadLabel}>
              {row.unread}
            </span>
          )}
        </div>
      </div>
    </div>
  )
}

export const OrderRow = drawnOnChange(DrawRow, (last, next) => last.index === next.index && sameView(last.row, next.row))
