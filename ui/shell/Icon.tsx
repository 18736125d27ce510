import type { IconNode } from 'lucide'
import { h } from 'preact'

interface IconProps {
  icon: IconNode
  size: number
  // Extra classes: `accent` or `mute` for a colour other than the text's.
  class?: string
}

// A line icon of the set, beside text that names it (so hidden from screen readers).
// The stroke comes from the style sheet: each icon writes four attributes, which counts
// on screens that draw a row of icons at a time.
export function Icon({ icon, size, class: extra }: IconProps) {
  return (
    <svg class={extra ? `icon ${extra}` : 'icon'} width={size} height={size} viewBox="0 0 24 24" aria-hidden="true">
      {icon.map(([tag, attributes]) => h(tag, attributes))}
    </svg>
  )
}
