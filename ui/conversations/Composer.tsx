import { SendHorizontal } from 'lucide'
import type { Action } from '../bridge/core'
import { useDispatch, useView } from '../bridge/useCore'
import { Icon } from '../shell/Icon'
import { useStateAcrossSplit } from '../shell/useStateAcrossSplit'

interface ComposerProps {
  // Names what is written to ("order o3", "team kitchen"), so the typed text stays when
  // the window crosses the split.
  draftKey: string
  placeholder: string
  // The action that sends the text.
  sendAction: (text: string) => Action
}

// Drawn once: a redraw of the composer passes over the same icon.
const sendIcon = <Icon icon={SendHorizontal} size={16} />

// Writes to an order's thread or a team's channel. The text goes out exactly as typed;
// typing keeps to this component, so a keystroke does not redraw the whole thread.
export function Composer({ draftKey, placeholder, sendAction }: ComposerProps) {
  const [text, setText] = useStateAcrossSplit(`composer ${draftKey}`, '')
  const composer = useView('composer', { text })
  const dispatch = useDispatch()
  const send = (event: Event) => {
    event.preventDefault()
    if (!composer.canSend) return
    dispatch(sendAction(text))
    setText('')
  }
  return (
    <form class="composer" onSubmit={send}>
      <input
        class="inp"
        placeholder={placeholder}
        aria-label={placeholder}
        value={text}
        onInput={(event) => setText(event.currentTarget.value)}
      />
      <button type="submit" class="iconbtn send" aria-label="Send" disabled={!composer.canSend}>
        {sendIcon}
      </button>
    </form>
  )
}
