import type { ComponentChildren } from 'preact'
import { useLayoutEffect, useRef } from 'preact/hooks'

interface SheetProps {
  onClose: () => void
  // The sheet's accessible name: a text, or the id of its title.
  label?: string
  labelledBy?: string
  children: ComponentChildren
}

const FOCUSABLE =
  'a[href], button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])'

// Controls taken out of the tab order (the unchosen buttons of a radio group) stay out of it.
function focusables(panel: HTMLElement): HTMLElement[] {
  return [...panel.querySelectorAll<HTMLElement>(FOCUSABLE)].filter(
    (element) => element.tabIndex >= 0 && element.getClientRects().length > 0,
  )
}

function focusInside(panel: HTMLElement) {
  const target = panel.querySelector<HTMLElement>('[data-autofocus]') ?? focusables(panel)[0] ?? panel
  target.focus()
}

// A toast drawn over the sheet (the notice after a paper was written) may carry a button
// that belongs to what the sheet did; the round takes it in.
function toastControls(): HTMLElement[] {
  return [...document.querySelectorAll<HTMLElement>('.toast button')]
}

// Tab and Shift+Tab go round the sheet's own controls and any toast's, and never leave them.
function keepTabInside(event: KeyboardEvent, panel: HTMLElement) {
  const items = [...focusables(panel), ...toastControls()]
  event.preventDefault()
  if (items.length === 0) return panel.focus()
  const at = items.indexOf(document.activeElement as HTMLElement)
  const step = event.shiftKey ? -1 : 1
  const next = at === -1 ? (event.shiftKey ? items.length - 1 : 0) : (at + step + items.length) % items.length
  items[next].focus()
}

// A bottom sheet on narrow windows, a centred dialog on wide ones (the style sheet
// decides which). The scrim and Escape close it; its own buttons call onClose. While it
// is open the keyboard stays inside it, and when it goes the focus returns to whatever
// held it before. A sheet that replaces another in the same update opens after the first
// has handed the focus back, so a chain of sheets returns to the control that opened the
// first of them.
export function Sheet({ onClose, label, labelledBy, children }: SheetProps) {
  const panel = useRef<HTMLDivElement>(null)
  const close = useRef(onClose)
  close.current = onClose
  // What had the focus as the sheet was first drawn: a control inside it may take the
  // focus while it is put on the page, before the sheet itself looks.
  const focusAtFirstDraw = useRef<Element | null | undefined>(undefined)
  if (focusAtFirstDraw.current === undefined) focusAtFirstDraw.current = document.activeElement

  useLayoutEffect(() => {
    const sheet = panel.current
    const focused = document.activeElement
    const opener = sheet && focused && sheet.contains(focused) ? focusAtFirstDraw.current : focused
    if (sheet) focusInside(sheet)
    const onKey = (event: KeyboardEvent) => {
      if (event.defaultPrevented || event.isComposing || !sheet) return
      if (event.key === 'Escape') {
        event.preventDefault()
        close.current()
      } else if (event.key === 'Tab') {
        keepTabInside(event, sheet)
      }
    }
    document.addEventListener('keydown', onKey)
    return () => {
      document.removeEventListener('keydown', onKey)
      if (opener instanceof HTMLElement && opener.isConnected) opener.focus()
    }
  }, [])

  return (
    <>
      <div class="scrim" onClick={onClose} />
      <div
        class="sheet"
        role="dialog"
        aria-modal="true"
        aria-label={label}
        aria-labelledby={labelledBy}
        tabIndex={-1}
        ref={panel}
      >
        <div class="grab" aria-hidden="true" />
        {children}
      </div>
    </>
  )
}
