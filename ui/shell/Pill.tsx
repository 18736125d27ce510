import type { ComponentChildren } from 'preact'

interface PillProps {
  a?: boolean
  e?: boolean
  f?: boolean
  ok?: boolean
  // Set on a pill that toggles a choice: whether it is the chosen one.
  pressed?: boolean
  onClick?: () => void
  children: ComponentChildren
}

// A rounded tag; with an action it is a button. Tones: accent, alert, filled, ok.
export function Pill({ a, e, f, ok, pressed, onClick, children }: PillProps) {
  const tones = [a && 'a', e && 'e', f && 'f', ok && 'ok'].filter(Boolean)
  const className = ['pill', ...tones].join(' ')
  if (!onClick) return <span class={className}>{children}</span>
  return (
    <button type="button" class={className} aria-pressed={pressed} onClick={onClick}>
      {children}
    </button>
  )
}
