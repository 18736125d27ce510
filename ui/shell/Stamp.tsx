import type { ComponentChildren } from 'preact'
import type { StampTone } from './viewModels'

export function Stamp({ tone = 'mute', children }: { tone?: StampTone; children: ComponentChildren }) {
  return <span class={`stamp ${tone}`}>{children}</span>
}
