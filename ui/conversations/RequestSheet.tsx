import { Send, TriangleAlert } from 'lucide'
import { useId } from 'preact/hooks'
import { useDispatch, useView } from '../bridge/useCore'
import { Chip } from '../shell/Chip'
import { Icon } from '../shell/Icon'
import { Sheet } from '../shell/Sheet'
import type { RequestForm } from './requestForm'

interface RequestSheetProps {
  form: RequestForm
  onForm: (form: RequestForm) => void
  onSent: () => void
  onClose: () => void
}

const TEXT_PLACEHOLDER = 'What do you need? (e.g. Restock rock salt)'
const DETAIL_PLACEHOLDER = 'Why / details (deadline, what it blocks)'
const COST_PLACEHOLDER = "Cost ₹ (if it's an expense)"

// A member files a request to the owner, optionally urgent and tied to an order of
// the member's queue.
export function RequestSheet({ form, onForm, onSent, onClose }: RequestSheetProps) {
  const sheet = useView('requestSheet', {
    text: form.text,
    rupees: form.rupees,
    urgent: form.urgent,
    orderId: form.orderId,
  })
  const dispatch = useDispatch()
  const titleId = useId()
  const change = (fields: Partial<RequestForm>) => onForm({ ...form, ...fields })
  const send = () => {
    dispatch({
      type: 'ADD_REQUEST',
      text: form.text,
      detail: form.detail,
      amountPaise: sheet.amountPaise,
      urgent: form.urgent,
      orderId: sheet.orderId,
    })
    onSent()
  }
  return (
    <Sheet onClose={onClose} labelledBy={titleId}>
      <strong id={titleId} class="stitle">
        Request to owner
      </strong>
      <input
        class="inp"
        data-autofocus
        placeholder={TEXT_PLACEHOLDER}
        aria-label={TEXT_PLACEHOLDER}
        value={form.text}
        onInput={(event) => change({ text: event.currentTarget.value })}
      />
      <input
        class="inp"
        placeholder={DETAIL_PLACEHOLDER}
        aria-label={DETAIL_PLACEHOLDER}
        value={form.detail}
        onInput={(event) => change({ detail: event.currentTarget.value })}
      />
      <input
        class="inp"
        inputMode="decimal"
        placeholder={COST_PLACEHOLDER}
        aria-label={COST_PLACEHOLDER}
        value={form.rupees}
        onInput={(event) => change({ rupees: event.currentTarget.value })}
      />
      <div class="row">
        <Chip on={form.urgent} onClick={() => change({ urgent: !form.urgent })}>
          <Icon icon={TriangleAlert} size={12} /> Urgent — blocks an order
        </Chip>
      </div>
      {form.urgent && (
        <select
          class="inp"
          aria-label="Which order"
          value={form.orderId}
          onChange={(event) => change({ orderId: event.currentTarget.value })}
        >
          <option value="">Which order? (optional)</option>
          {sheet.orders.map((order) => (
            <option key={order.id} value={order.id}>
              {order.text}
            </option>
          ))}
        </select>
      )}
      <button type="button" class="btn p" disabled={!sheet.canSend} onClick={send}>
        <Icon icon={Send} size={14} /> Send to owner
      </button>
    </Sheet>
  )
}
