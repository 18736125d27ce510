import { Plus } from 'lucide'
import { useId, useState } from 'preact/hooks'
import { useCoreStore } from '../bridge/useCore'
import { onEnter } from '../conversations/onEnter'
import { keepChannel } from '../keep/hostChannel'
import { FirstLinePicker } from './FirstLinePicker'
import { Icon } from './Icon'
import { keepAndOpen } from './openBusiness'
import { Sheet } from './Sheet'
import { useSheetForm } from './useSheetForm'

const EMPTY_FORM = { name: '', city: '', owner: '', line: '' }

// A business of the owner's own, started from nothing on the stage line they pick: the
// core makes it, the host keeps it, and it opens with the owner as the persona. A
// refusal from either is said here and nothing is kept.
export function NewBusinessSheet({ onClose }: { onClose: () => void }) {
  const { form, change, sheet } = useSheetForm('newBusinessSheet', EMPTY_FORM, onClose)
  const store = useCoreStore()
  const [creating, setCreating] = useState(false)
  const [failure, setFailure] = useState<string | null>(null)
  const titleId = useId()
  const failureId = useId()
  const create = async () => {
    const channel = keepChannel()
    if (!channel || creating || !sheet.canCreate) return
    const made = store.newBusinessText(form)
    const kept = 'text' in made ? store.keepable(made.text) : made
    if ('message' in kept) return setFailure(kept.message)
    setCreating(true)
    const refusal = await keepAndOpen(channel, kept)
    if (refusal === null) return
    setFailure(refusal)
    setCreating(false)
  }
  const field = (key: 'name' | 'city' | 'owner', label: string, first = false) => (
    <input
      class="inp"
      data-autofocus={first || undefined}
      aria-label={label}
      placeholder={label}
      aria-describedby={failure !== null ? failureId : undefined}
      autocomplete="off"
      value={form[key]}
      onInput={(event) => change({ [key]: event.currentTarget.value })}
      onKeyDown={onEnter(() => void create())}
    />
  )
  return (
    <Sheet onClose={onClose} labelledBy={titleId}>
      <strong id={titleId} class="stitle">
        {sheet.title}
      </strong>
      {field('name', sheet.nameLabel, true)}
      {field('city', sheet.cityLabel)}
      {field('owner', sheet.ownerLabel)}
      <FirstLinePicker label={sheet.lineLabel} lines={sheet.lines} onPick={(line) => change({ line })} />
      {failure !== null && (
        <p id={failureId} class="meta wrap refusal" role="alert">
          {failure}
        </p>
      )}
      <button type="button" class="btn p" disabled={!sheet.canCreate || creating} onClick={() => void create()}>
        <Icon icon={Plus} size={15} /> {sheet.createText}
      </button>
      <p class="meta wrap">{sheet.note}</p>
    </Sheet>
  )
}
