import { CircleCheck } from 'lucide'
import { useId } from 'preact/hooks'
import { useView } from '../bridge/useCore'
import { datasetName } from '../start/datasetName'
import { Icon } from './Icon'
import { Sheet } from './Sheet'
import type { BusinessRowView } from './viewModels'

// Switching business reloads the page on the other dataset; the route in the fragment
// stays, everything in the state starts afresh.
function openBusiness(key: string) {
  location.search = `?demo=${encodeURIComponent(key)}`
}

export function BusinessPicker({ onClose }: { onClose: () => void }) {
  const picker = useView('businessPicker', { current: datasetName(location.search) })
  const headingId = useId()
  const choose = (row: BusinessRowView) => (row.current ? onClose() : openBusiness(row.key))
  return (
    <Sheet onClose={onClose} labelledBy={headingId}>
      <strong id={headingId}>{picker.heading}</strong>
      {picker.rows.map((row) => (
        <button
          type="button"
          key={row.key}
          class={row.current ? 'bizrow on' : 'bizrow'}
          aria-current={row.current ? 'true' : undefined}
          onClick={() => choose(row)}
        >
          <span
            class="avatar"
            style={{ borderRadius: '8px', background: 'var(--accent-soft)', color: 'var(--accent)' }}
            aria-hidden="true"
          >
            {row.initials}
          </span>
          <span class="col" style={{ flex: 1, gap: '2px' }}>
            <strong>{row.name}</strong>
            <span class="meta">{row.tagline}</span>
          </span>
          {row.current && <Icon icon={CircleCheck} size={20} class="accent" />}
        </button>
      ))}
      <p class="meta" style={{ whiteSpace: 'normal' }}>
        {picker.note}
      </p>
    </Sheet>
  )
}
