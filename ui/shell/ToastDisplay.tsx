import { useLayoutEffect, useState } from 'preact/hooks'
import { useDispatch, useView } from '../bridge/useCore'

const SHOWN_FOR_MS = 4000

// Shows the first queued toast until a click or four seconds dismiss it. Each toast
// that comes to the head of the queue gets its own fresh timer; a toast queued behind
// the one shown does not restart it.
export function ToastDisplay() {
  const { text } = useView('toast')
  const dispatch = useDispatch()
  // Counts the toasts this display has dismissed: the next one at the head, even with
  // the same text, is a new toast.
  const [dismissed, setDismissed] = useState(0)

  const dismiss = () => {
    if (dispatch({ type: 'DISMISS_TOAST' })) setDismissed((count) => count + 1)
  }

  // Started as the toast is drawn, not a frame later, so it is shown for the full time.
  useLayoutEffect(() => {
    if (text === null) return
    const timer = setTimeout(dismiss, SHOWN_FOR_MS)
    return () => clearTimeout(timer)
  }, [dismissed, text])

  if (text === null) return null
  // A box of its own for each toast, so each fades in.
  return (
    <div key={dismissed} class="toast" role="status" onClick={dismiss}>
      {text}
    </div>
  )
}
