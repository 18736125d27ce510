import { Plus } from 'lucide'
import { useState } from 'preact/hooks'
import { useView } from '../bridge/useCore'
import { Icon } from '../shell/Icon'
import { ScreenHead } from '../shell/ScreenHead'
import { RequestCard } from './RequestCard'
import { EMPTY_REQUEST_FORM } from './requestForm'
import { RequestSheet } from './RequestSheet'

// The requests a persona may see, newest first, and a member's way to file one.
export function RequestsScreen() {
  const requests = useView('requests')
  const [filing, setFiling] = useState(false)
  const [form, setForm] = useState(EMPTY_REQUEST_FORM)
  const newButton = requests.canFile && (
    <button type="button" class="btn p sm" aria-haspopup="dialog" onClick={() => setFiling(true)}>
      <Icon icon={Plus} size={14} /> New
    </button>
  )
  return (
    <>
      <ScreenHead label={requests.label ?? undefined} title="Requests" right={newButton} />
      <div class="page">
        {requests.cards.length === 0 ? (
          <p class="empty">No requests yet.</p>
        ) : (
          requests.cards.map((card) => <RequestCard key={card.id} card={card} />)
        )}
      </div>
      {filing && requests.canFile && (
        <RequestSheet
          form={form}
          onForm={setForm}
          onSent={() => {
            setForm(EMPTY_REQUEST_FORM)
            setFiling(false)
          }}
          onClose={() => setFiling(false)}
        />
      )}
    </>
  )
}
