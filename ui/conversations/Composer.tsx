import { SendHorizontal } from 'lucide-preact'
import { useState } from 'preact/hooks'
import { useDispatch, useView } from '../bridge/useCore'
import type { ComposerView } from './viewModels'

const PLACEHOLDER = 'Message the order team…'
// Drawn once: a redraw of the composer passes over the same icon.
const sendIcon = <SendHorizontal size={16} aria-hidden="true" />

// Writes to the order's thread. The text goes out exactly as typed; typing keeps to
// this component, so a keystroke does not redraw the whole thread.
export function Composer({ orderId }: { orderId: string }) {
  const [text, setText] = useState('')
  const composer = useView<ComposerView>('composer', { text })
  const dispatch = useDispatch()
  const send = (event: Event) => {
    event.preventDefault()
    if (!composer.canSend) return
    dispatch({ type: 'SEND_MESSAGE', orderId, kind: 'text', text })
    setText('')
  }
  return (
    <form class="composer" onSubmit={send}>
      <input
        class="inp"
        placeholder={PLACEHOLDER}
        aria-label={PLACEHOLDER}
        value={text}
        onInput={(event) => setText(event.currentTarget.value)}
      />
      <button type="submit" class="iconbtn send" aria-label="Send" disabled={!composer.canSend}>
        {sendIcon}
      </button>
    </form>
  )
}
