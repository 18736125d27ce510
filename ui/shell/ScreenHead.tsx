import type { ComponentChildren } from 'preact'
import { ChevronDown } from 'lucide'
import { useView } from '../bridge/useCore'
import { Icon } from './Icon'

interface ScreenHeadProps {
  title: ComponentChildren
  // The small line above the title; the business name when not given.
  label?: string
  onLabel?: () => void
  right?: ComponentChildren
  sub?: ComponentChildren
}

// Drawn once: a redraw of the head passes over it.
const switchIcon = <Icon icon={ChevronDown} size={10} />

// The header of a main screen.
export function ScreenHead({ title, label, onLabel, right, sub }: ScreenHeadProps) {
  const business = useView('business')
  const text = label ?? business.name
  return (
    <header class="shead">
      {onLabel ? (
        <button type="button" class="biz" title="Switch business" onClick={onLabel}>
          <span>{text}</span>
          {switchIcon}
        </button>
      ) : (
        <div class="biz">{text}</div>
      )}
      <div class="hrow">
        <h1>{title}</h1>
        {right}
      </div>
      {sub != null && <div class="sub">{sub}</div>}
    </header>
  )
}
