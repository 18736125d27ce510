import { useState } from 'preact/hooks'
import { useAfterFirstSight } from '../bridge/outOfSight'
import { useView } from '../bridge/useCore'
import { MiniRow } from '../shell/MiniRow'
import { goTo } from '../shell/router'
import { StageStamp } from '../shell/StageStamp'
import { useGrowNearEnd } from './useGrowOnScroll'
import type { CalendarDayView, RiskKey } from './viewModels'

const MORE_ROWS = 60

function Dot({ risk }: { risk: RiskKey }) {
  return <span class={`rdot ${risk}`} aria-hidden="true" />
}

// The live orders of this month by due day, coloured by how much they need attention,
// and the orders due on the chosen day. It opens on the day that is today when it is
// first on screen, and that day stays chosen when the clock passes midnight.
export function OrderCalendar() {
  const [day, setDay] = useState('')
  const [limit, setLimit] = useState<number | undefined>(undefined)
  const calendar = useView('orderCalendar', limit === undefined ? { day } : { day, limit })
  useAfterFirstSight(() => setDay((held) => (held === '' ? calendar.selected : held)))
  const pick = (date: string) => {
    setDay(date)
    setLimit(undefined)
  }
  const page = useGrowNearEnd<HTMLDivElement>(() => {
    if (calendar.more) setLimit(calendar.rows.length + MORE_ROWS)
  })
  return (
    <div class="page calendar" ref={page}>
      <div class="row calhead">
        <strong>{calendar.month}</strong>
        <ul class="legend" aria-label="Legend">
          {calendar.legend.map((level) => (
            <li key={level.key}>
              <Dot risk={level.key} /> {level.label}
            </li>
          ))}
        </ul>
      </div>
      <div class="cal">
        {calendar.weekdays.map((letter, index) => (
          <span key={`w${index}`} class="dow" aria-hidden="true">
            {letter}
          </span>
        ))}
        {Array.from({ length: calendar.blanks }, (_, index) => (
          <span key={`b${index}`} aria-hidden="true" />
        ))}
        {calendar.days.map((cell) => (
          <DayButton key={cell.date} cell={cell} onPick={pick} />
        ))}
      </div>
      <section class="col daylist" aria-label={calendar.listTitle}>
        <h2 class="lbl accent">{calendar.listTitle}</h2>
        {calendar.empty !== null ? (
          <p class="empty">{calendar.empty}</p>
        ) : (
          calendar.rows.map((row) => (
            <MiniRow
              key={row.id}
              title={
                <>
                  <Dot risk={row.risk} />
                  <span class="riskname">{row.name}</span>
                </>
              }
              code={row.code}
              meta={row.meta}
              right={row.stamp && <StageStamp stage={row.stamp} />}
              onClick={() => goTo(row.path)}
            />
          ))
        )}
      </section>
    </div>
  )
}

function DayButton({ cell, onPick }: { cell: CalendarDayView; onPick: (date: string) => void }) {
  const classes = ['day', cell.has && 'has', cell.today && 'today', cell.sel && 'sel'].filter(Boolean).join(' ')
  return (
    <button
      type="button"
      class={classes}
      aria-label={cell.label}
      aria-pressed={cell.sel}
      aria-current={cell.today ? 'date' : undefined}
      onClick={() => onPick(cell.date)}
    >
      {cell.day}
      <span class="dots">
        {cell.dots.map((risk, index) => (
          <Dot key={index} risk={risk} />
        ))}
        {cell.more > 0 && <span class="dotmore">+{cell.more}</span>}
      </span>
    </button>
  )
}
