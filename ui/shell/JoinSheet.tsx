import { LogIn } from 'lucide'
import { useId, useState } from 'preact/hooks'
import { useView } from '../bridge/useCore'
import { onEnter } from '../conversations/onEnter'
import { hostMessage } from '../keep/hostChannel'
import { syncChannel } from '../sync/syncChannel'
import { Icon } from './Icon'
import { openBusiness } from './openBusiness'
import { Sheet } from './Sheet'

// Joins a business on a server with the one-time code its owner made: the host signs
// this device in as that person and keeps the business, which then opens. The host's
// or the server's refusal is said here and nothing is kept.
export function JoinSheet({ onClose }: { onClose: () => void }) {
  const [form, setForm] = useState({ address: '', code: '' })
  const [joining, setJoining] = useState(false)
  const [refusal, setRefusal] = useState<string | null>(null)
  const sheet = useView('joinSheet', { ...form, joining, refusal: refusal ?? '' })
  const titleId = useId()
  const problemId = useId()
  const join = async () => {
    const channel = syncChannel()
    if (!channel || !sheet.canJoin) return
    setJoining(true)
    try {
      openBusiness(`?business=${encodeURIComponent(await channel.join(form.address.trim(), form.code.trim()))}`)
    } catch (failure) {
      setRefusal(hostMessage(failure))
      setJoining(false)
    }
  }
  const field = (key: 'address' | 'code', label: string, placeholder: string, first = false) => (
    <label class="col">
      <span class="lbl">{label}</span>
      <input
        class="inp"
        data-autofocus={first || undefined}
        data-join={key}
        placeholder={placeholder}
        aria-describedby={sheet.problem !== null ? problemId : undefined}
        autocomplete="off"
        spellcheck={false}
        value={form[key]}
        onInput={(event) => {
          const value = event.currentTarget.value
          setForm((latest) => ({ ...latest, [key]: value }))
        }}
        onKeyDown={onEnter(() => void join())}
      />
    </label>
  )
  return (
    <Sheet onClose={onClose} labelledBy={titleId}>
      <strong id={titleId} class="stitle">
        {sheet.title}
      </strong>
      {field('address', sheet.addressLabel, sheet.addressPlaceholder, true)}
      {field('code', sheet.codeLabel, sheet.codePlaceholder)}
      {sheet.problem !== null && (
        <p id={problemId} class="meta wrap refusal" role="alert">
          {sheet.problem}
        </p>
      )}
      <button type="button" class="btn p" disabled={!sheet.canJoin} onClick={() => void join()}>
        <Icon icon={LogIn} size={15} /> {sheet.joinText}
      </button>
      <p class="meta wrap">{sheet.note}</p>
    </Sheet>
  )
}
