import { CalendarDays, Columns3, MessageCircle, Sun } from 'lucide'
import type { JSX } from 'preact'
import { useRef } from 'preact/hooks'
import { Icon } from '../shell/Icon'
import type { HomeModeKey, OwnerHomeView } from './viewModels'

const ICONS: Record<HomeModeKey, JSX.Element> = {
  inbox: <Icon icon={MessageCircle} size={15} />,
  board: <Icon icon={Columns3} size={15} />,
  today: <Icon icon={Sun} size={15} />,
  calendar: <Icon icon={CalendarDays} size={15} />,
}

export const modeTabId = (key: HomeModeKey) => `home-mode-${key}`
export const modePanelId = (key: HomeModeKey) => `home-mode-${key}-panel`

const STEPS: Record<string, (index: number, count: number) => number> = {
  ArrowRight: (index, count) => (index + 1) % count,
  ArrowLeft: (index, count) => (index + count - 1) % count,
  Home: () => 0,
  End: (_, count) => count - 1,
}

// The home's modes as a tab list: the arrow keys, Home and End move to a tab and pick it.
export function ModeSwitcher({ home, onPick }: { home: OwnerHomeView; onPick: (mode: HomeModeKey) => void }) {
  const list = useRef<HTMLDivElement>(null)
  const onKeyDown = (event: KeyboardEvent) => {
    const step = STEPS[event.key]
    if (!step) return
    event.preventDefault()
    const index = home.modes.findIndex((mode) => mode.key === home.mode)
    const next = home.modes[step(index, home.modes.length)]
    onPick(next.key)
    list.current?.querySelector<HTMLElement>(`#${modeTabId(next.key)}`)?.focus()
  }
  return (
    <div class="vtog" role="tablist" aria-label="View" ref={list} onKeyDown={onKeyDown}>
      {home.modes.map((mode) => {
        const on = mode.key === home.mode
        return (
          <button
            key={mode.key}
            id={modeTabId(mode.key)}
            type="button"
            role="tab"
            class={on ? 'on' : undefined}
            aria-selected={on}
            aria-controls={modePanelId(mode.key)}
            aria-label={mode.title}
            title={mode.title}
            tabIndex={on ? 0 : -1}
            onClick={() => onPick(mode.key)}
          >
            {ICONS[mode.key]}
          </button>
        )
      })}
    </div>
  )
}
