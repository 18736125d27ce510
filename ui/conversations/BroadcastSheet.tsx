import { Megaphone } from 'lucide'
import { useId } from 'preact/hooks'
import { useDispatch, useView } from '../bridge/useCore'
import { Chip } from '../shell/Chip'
import { Icon } from '../shell/Icon'
import { Sheet } from '../shell/Sheet'
import { useStateAcrossSplit } from '../shell/useStateAcrossSplit'

const PLACEHOLDER = 'e.g. Festival week Saturday — double batch everything popular'

// The owner's one message to several team channels at once. Every team is chosen when
// the sheet opens; what is chosen and typed goes with the sheet when it closes.
export function BroadcastSheet({ onClose }: { onClose: () => void }) {
  const [leftOut, setLeftOut] = useStateAcrossSplit<string[]>('broadcast left out', [])
  const [text, setText] = useStateAcrossSplit('broadcast text', '')
  const sheet = useView('broadcastSheet', { leftOut, text })
  const dispatch = useDispatch()
  const titleId = useId()
  const toggle = (teamId: string) =>
    setLeftOut((out) => (out.includes(teamId) ? out.filter((id) => id !== teamId) : [...out, teamId]))
  const send = () => {
    if (!sheet.canSend) return
    dispatch({ type: 'BROADCAST', text, teamIds: sheet.teamIds })
    onClose()
  }
  return (
    <Sheet onClose={onClose} labelledBy={titleId}>
      <strong id={titleId} class="stitle">
        Broadcast to teams
      </strong>
      <div class="row bchips" role="group" aria-label="Teams">
        {sheet.chips.map((chip) => (
          <Chip key={chip.teamId} on={chip.on} onClick={() => toggle(chip.teamId)}>
            <bdi>{chip.name}</bdi>
          </Chip>
        ))}
      </div>
      <textarea
        class="inp"
        rows={3}
        data-autofocus
        placeholder={PLACEHOLDER}
        aria-label={PLACEHOLDER}
        value={text}
        onInput={(event) => setText(event.currentTarget.value)}
      />
      <button type="button" class="btn p" disabled={!sheet.canSend} onClick={send}>
        <Icon icon={Megaphone} size={14} />
        {sheet.sendLabel}
      </button>
    </Sheet>
  )
}
