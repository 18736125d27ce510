import type { ComponentChildren } from 'preact'

// A bottom sheet on narrow windows, a centred dialog on wide ones (the style sheet
// decides which). Only the scrim closes it from outside; its own buttons call onClose.
export function Sheet({ onClose, children }: { onClose: () => void; children: ComponentChildren }) {
  return (
    <>
      <div class="scrim" onClick={onClose} />
      <div class="sheet" role="dialog" aria-modal="true">
        <div class="grab" aria-hidden="true" />
        {children}
      </div>
    </>
  )
}
