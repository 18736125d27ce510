import { useEffect, useRef, useState } from 'preact/hooks'
import { useView } from '../bridge/useCore'
import { useWatched } from '../bridge/watched'
import { hostMessage } from '../keep/hostChannel'
import { paperCommands } from './paperCommands'
import { dismissPaperNotice, type PaperNotice, paperNotice, showPaperNotice } from './paperNotice'

// Longer than the shell's toast: this one carries a button to reach.
const SHOWN_FOR_MS = 8000

// The notice after a paper was written, above the shell's toast so both can be read.
export function PaperToast() {
  const notice = useWatched(paperNotice)
  if (notice === null) return null
  if ('openFailure' in notice) return <PaperToastBox key={notice.serial} serial={notice.serial} text={notice.openFailure} open={null} />
  return <SavedPaperToast key={notice.serial} notice={notice} />
}

// Shows what was written with the desktop's own application; the notice goes at once.
async function openWritten(serial: number, paper: string) {
  dismissPaperNotice(serial)
  try {
    await paperCommands()?.open(paper)
  } catch (failure) {
    showPaperNotice({ openFailure: hostMessage(failure) })
  }
}

function SavedPaperToast({ notice }: { notice: Extract<PaperNotice, { words: unknown }> }) {
  const { serial, words, paper } = notice
  const { text, open } = useView('paperToast', { ...words })
  const offer = open !== null && paper !== null ? { label: open, onOpen: () => void openWritten(serial, paper) } : null
  return <PaperToastBox serial={serial} text={text} open={offer} />
}

interface PaperToastBoxProps {
  serial: number
  text: string
  open: { label: string; onOpen: () => void } | null
}

// Goes after a while, but never from under the pointer or the keyboard: the time starts
// again once both have left. Escape or a click on its text sends it away, and the focus
// it held goes back to where it came from.
function PaperToastBox({ serial, text, open }: PaperToastBoxProps) {
  const [hovered, setHovered] = useState(false)
  const [focused, setFocused] = useState(false)
  const focusCameFrom = useRef<HTMLElement | null>(null)
  const box = useRef<HTMLDivElement>(null)

  const leave = () => {
    const back = focusCameFrom.current
    if (box.current?.contains(document.activeElement) && back?.isConnected) back.focus()
  }
  const dismiss = () => {
    leave()
    dismissPaperNotice(serial)
  }

  useEffect(() => {
    if (hovered || focused) return
    const timer = setTimeout(() => dismissPaperNotice(serial), SHOWN_FOR_MS)
    return () => clearTimeout(timer)
  }, [hovered, focused])

  return (
    <div
      ref={box}
      class="toast ptoast"
      role="status"
      onMouseEnter={() => setHovered(true)}
      onMouseLeave={() => setHovered(false)}
      onFocusIn={(event) => {
        const from = event.relatedTarget
        if (from instanceof HTMLElement && !box.current?.contains(from)) focusCameFrom.current = from
        setFocused(true)
      }}
      onFocusOut={(event) => {
        if (!box.current?.contains(event.relatedTarget as Node | null)) setFocused(false)
      }}
      onKeyDown={(event) => {
        if (event.key !== 'Escape') return
        event.preventDefault()
        dismiss()
      }}
    >
      <span onClick={dismiss}>{text}</span>
      {open && (
        <button
          type="button"
          onClick={() => {
            leave()
            open.onOpen()
          }}
        >
          {open.label}
        </button>
      )}
    </div>
  )
}
