import { useMemo } from 'preact/hooks'
import { useView } from '../bridge/useCore'
import { keptBusinessOnScreen } from '../start/businessChoice'
import { BatonMark } from './BatonMark'
import { NavIcon } from './NavIcon'
import { ViewerSwitcher } from './ViewerSwitcher'

// The side navigation of wide windows: wordmark, business, the persona's links, switcher.
export function SideNav({ path }: { path: string }) {
  const business = useView('business')
  const { entries } = useView('navigation', { path, kept: keptBusinessOnScreen() })
  // Drawn again only when the business or the entries say something new.
  return useMemo(() => (
    <nav class="dnav" aria-label="Main">
      <div class="wordmark">
        <BatonMark />
        ondaro
      </div>
      <div class="brand">
        <strong>{business.name}</strong>
        <span class="lbl">{business.city}</span>
      </div>
      {entries.map((entry) => (
        <a
          key={entry.path}
          class={entry.active ? 'navlink active' : 'navlink'}
          href={`#${entry.path}`}
          aria-current={entry.active ? 'page' : undefined}
        >
          <NavIcon icon={entry.icon} size={17} />
          <span>{entry.label}</span>
          {entry.badge && <span class="count hot">{entry.badge}</span>}
        </a>
      ))}
      <ViewerSwitcher />
    </nav>
  ), [business, entries])
}
