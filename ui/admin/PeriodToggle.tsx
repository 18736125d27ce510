import type { BooksPeriod, BooksView } from './viewModels'

// The books' Week and Month buttons.
export function PeriodToggle({ toggle, onPeriod }: { toggle: BooksView['toggle']; onPeriod: (period: BooksPeriod) => void }) {
  return (
    <div class="vtog words" role="group" aria-label="Period">
      {toggle.map(({ period, on }) => (
        <button key={period} type="button" class={on ? 'on' : undefined} aria-pressed={on} onClick={() => onPeriod(period)}>
          {period}
        </button>
      ))}
    </div>
  )
}
