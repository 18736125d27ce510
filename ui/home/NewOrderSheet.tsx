import { Plus } from 'lucide'
import { useId } from 'preact/hooks'
import { Icon } from '../shell/Icon'
import { goTo } from '../shell/router'
import { Sheet } from '../shell/Sheet'
import { useSheetForm } from '../shell/useSheetForm'

const EMPTY_FORM = { client: '', title: '', value: '', due: '' }

// A new order for a client, old or new; once created it opens in its thread.
export function NewOrderSheet({ onClose }: { onClose: () => void }) {
  const { form, change, sheet, send } = useSheetForm('newOrderSheet', EMPTY_FORM, onClose)
  const titleId = useId()
  const suggestionsId = useId()
  const create = () => send((view) => view.create, (action) => goTo(`/order/${action.id}`))
  return (
    <Sheet onClose={onClose} labelledBy={titleId}>
      <strong id={titleId} class="stitle">
        New order
      </strong>
      <input
        class="inp"
        data-autofocus
        placeholder="Client name"
        aria-label="Client name"
        list={suggestionsId}
        autocomplete="off"
        value={form.client}
        onInput={(event) => change({ client: event.currentTarget.value })}
      />
      <datalist id={suggestionsId}>
        {sheet.suggestions.map((name, index) => (
          <option key={index} value={name} />
        ))}
      </datalist>
      <input
        class="inp"
        placeholder="What are they ordering?"
        aria-label="What are they ordering?"
        value={form.title}
        onInput={(event) => change({ title: event.currentTarget.value })}
      />
      <div class="row">
        <input
          class="inp"
          style={{ flex: 1 }}
          inputMode="decimal"
          placeholder="Value ₹"
          aria-label="Value ₹"
          value={form.value}
          onInput={(event) => change({ value: event.currentTarget.value })}
        />
        <input
          class="inp"
          style={{ flex: 1.4 }}
          type="date"
          aria-label="Due"
          value={form.due}
          onInput={(event) => change({ due: event.currentTarget.value })}
        />
      </div>
      <button type="button" class="btn p" disabled={!sheet.canCreate} onClick={create}>
        <Icon icon={Plus} size={15} /> Create order &amp; notify teams
      </button>
      <p class="meta wrap">{sheet.note}</p>
    </Sheet>
  )
}
