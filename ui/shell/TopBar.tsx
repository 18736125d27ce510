import type { ComponentChildren } from 'preact'
import { ChevronLeft } from 'lucide'
import { Icon } from './Icon'
import { goBack } from './router'

interface TopBarProps {
  title: ComponentChildren
  sub?: ComponentChildren
  back?: boolean
  right?: ComponentChildren
}

// Drawn once: a redraw of the bar passes over the same icon.
const backIcon = <Icon icon={ChevronLeft} size={20} />

// The header of a detail screen; its back button steps back one history entry.
export function TopBar({ title, sub, back, right }: TopBarProps) {
  return (
    <header class="tb">
      {back && (
        <button type="button" class="iconbtn" aria-label="Back" onClick={goBack}>
          {backIcon}
        </button>
      )}
      <div class="tt">
        <h1>{title}</h1>
        {sub != null && <div class="sub">{sub}</div>}
      </div>
      {right}
    </header>
  )
}
