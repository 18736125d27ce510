import { ChevronRight } from 'lucide'
import { useState } from 'preact/hooks'
import { useView } from '../bridge/useCore'
import { RequestCard } from '../conversations/RequestCard'
import { Icon } from '../shell/Icon'
import { MiniRow } from '../shell/MiniRow'
import { goTo } from '../shell/router'
import { StageStamp } from '../shell/StageStamp'
import { useGrowNearEnd } from './useGrowOnScroll'
import type { DigestSection } from './viewModels'

// More rows once the reader nears the end of a digest drawn in part.
const MORE_ROWS = 60

const chevron = <Icon icon={ChevronRight} size={14} class="mute" />

// Everything that waits for the owner, most urgent first.
export function TodayDigest({ onBilling }: { onBilling: (orderId: string) => void }) {
  const [limit, setLimit] = useState<number | undefined>(undefined)
  const digest = useView('todayDigest', limit === undefined ? {} : { limit })
  const shownRows = digest.sections.reduce((sum, section) => sum + section.rows.length, 0)
  const page = useGrowNearEnd<HTMLDivElement>(() => {
    if (digest.more) setLimit(shownRows + MORE_ROWS)
  })
  return (
    <div class="page digest" ref={page}>
      <p class="meta">{digest.meta}</p>
      {digest.sections.map((section) => (
        <section key={section.kind} class="col digest-section" aria-label={section.title}>
          <h2 class="lbl accent">{section.title}</h2>
          {section.empty !== null ? <p class="empty">{section.empty}</p> : <SectionRows section={section} onBilling={onBilling} />}
        </section>
      ))}
    </div>
  )
}

function SectionRows({ section, onBilling }: { section: DigestSection; onBilling: (orderId: string) => void }) {
  switch (section.kind) {
    case 'reply':
      return (
        <>
          {section.rows.map((row) => (
            <MiniRow
              key={row.id}
              title={row.name}
              avatar={row.avatar}
              code={row.code}
              meta={row.meta}
              right={chevron}
              onClick={() => goTo(row.path)}
            />
          ))}
        </>
      )
    case 'request':
      return (
        <>
          {section.rows.map((card) => (
            <RequestCard key={card.id} card={card} />
          ))}
        </>
      )
    case 'due':
      return (
        <>
          {section.rows.map((row) => (
            <MiniRow
              key={row.id}
              title={row.name}
              code={row.code}
              meta={row.meta}
              right={row.stamp && <StageStamp stage={row.stamp} />}
              onClick={() => goTo(row.path)}
            />
          ))}
        </>
      )
    case 'billing':
      return (
        <>
          {section.rows.map((row) => (
            <MiniRow
              key={row.id}
              title={row.name}
              code={row.code}
              meta={row.meta}
              right={
                <button type="button" class="btn sm" aria-haspopup="dialog" onClick={() => onBilling(row.id)}>
                  {row.button}
                </button>
              }
            />
          ))}
        </>
      )
  }
}
