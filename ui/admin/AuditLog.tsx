import { ArrowRight, CircleX, Coins, Megaphone, MessageSquare, Store, Workflow, type IconNode } from 'lucide'
import { Icon } from '../shell/Icon'
import type { LogIcon, LogRow } from './viewModels'

const ICONS: Record<LogIcon, IconNode> = {
  coins: Coins,
  request: MessageSquare,
  broadcast: Megaphone,
  workflow: Workflow,
  business: Store,
  cancelled: CircleX,
  moved: ArrowRight,
}

// The newest entries of the audit log, each with an icon of its kind.
export function AuditLog({ rows }: { rows: LogRow[] }) {
  return (
    <section class="col" aria-label="Audit log">
      <h2 class="lbl accent">Audit log</h2>
      <ul class="logrows">
        {rows.map((row, index) => {
          return (
            <li key={index} class="logrow">
              <span class="navico">
                <Icon icon={ICONS[row.icon]} size={13} />
              </span>
              <div class="col">
                <div class="logtext">{row.text}</div>
                <div class="logmeta">{row.meta}</div>
              </div>
            </li>
          )
        })}
      </ul>
    </section>
  )
}
