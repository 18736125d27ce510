import { ArrowRight, CircleX, Coins, Megaphone, MessageSquare, Workflow } from 'lucide-preact'
import type { LogIcon, LogRow } from './viewModels'

const ICONS: Record<LogIcon, typeof Coins> = {
  coins: Coins,
  request: MessageSquare,
  broadcast: Megaphone,
  workflow: Workflow,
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
          const Icon = ICONS[row.icon]
          return (
            <li key={index} class="logrow">
              <span class="navico">
                <Icon size={13} aria-hidden="true" />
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
