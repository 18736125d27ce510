import type { ComponentChildren } from 'preact'

interface ChipProps {
  // Whether a toggle chip is on; a chip that only acts is given none.
  on?: boolean
  onClick: () => void
  children: ComponentChildren
}

export function Chip({ on, onClick, children }: ChipProps) {
  return (
    <button type="button" class={on ? 'chip on' : 'chip'} aria-pressed={on} onClick={onClick}>
      {children}
    </button>
  )
}
