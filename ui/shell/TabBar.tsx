import { useView } from '../bridge/useCore'
import { keptBusinessOnScreen } from '../start/businessChoice'
import { NavIcon } from './NavIcon'
import { ViewerSwitcher } from './ViewerSwitcher'

// The bottom bar of narrow windows: the persona strip over one tab per entry.
export function TabBar({ path }: { path: string }) {
  const { entries } = useView('navigation', { path, kept: keptBusinessOnScreen() })
  return (
    <nav class="tabbar" aria-label="Main">
      <ViewerSwitcher />
      <div class="tabs">
        {entries.map((entry) => (
          <a
            key={entry.path}
            class={entry.active ? 'tab active' : 'tab'}
            href={`#${entry.path}`}
            aria-current={entry.active ? 'page' : undefined}
          >
            <NavIcon icon={entry.icon} size={20} />
            {entry.badge && <span class="cnt">{entry.badge}</span>}
            <span>{entry.label}</span>
          </a>
        ))}
      </div>
    </nav>
  )
}
