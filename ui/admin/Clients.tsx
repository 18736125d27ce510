import { useState } from 'preact/hooks'
import { useView } from '../bridge/useCore'
import { Avatar } from '../shell/Avatar'
import { Chip } from '../shell/Chip'
import { goTo } from '../shell/router'
import { ScreenHead } from '../shell/ScreenHead'
import type { ClientRowView } from './viewModels'

const CLIENTS_STEP = 20

function ClientRow({ row }: { row: ClientRowView }) {
  return (
    <li class="orow client">
      <Avatar look={row.avatar} />
      <div class="col clientbody">
        <div class="row clienthead">
          <span class="clientname">{row.name}</span>
          {row.meta !== null && <span class="meta">{row.meta}</span>}
        </div>
        {row.empty !== null ? (
          <div class="meta">{row.empty}</div>
        ) : (
          <div class="orderchips">
            {row.chips.map((chip) => (
              <Chip key={chip.orderId} onClick={() => goTo(chip.path)}>
                {chip.text}
              </Chip>
            ))}
          </div>
        )}
      </div>
    </li>
  )
}

// The business's own record of who orders, and a way into each client's live orders.
export function Clients() {
  const [limit, setLimit] = useState(CLIENTS_STEP)
  const clients = useView('clients', { limit })
  return (
    <>
      <ScreenHead title="Clients" sub="Clients aren't on Ondaro — this is your book of record." />
      <ul class="list clients">
        {clients.rows.map((row) => (
          <ClientRow key={row.id} row={row} />
        ))}
      </ul>
      {clients.more !== null && (
        <div class="page">
          <button type="button" class="btn" onClick={() => setLimit((shown) => shown + CLIENTS_STEP)}>
            {clients.more}
          </button>
        </div>
      )}
    </>
  )
}
