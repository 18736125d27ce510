import { CircleCheck } from 'lucide'
import { useId } from 'preact/hooks'
import type { FirstLineChoice } from './viewModels'
import { Icon } from './Icon'
import { radioArrows } from './radioArrows'

interface FirstLinePickerProps {
  label: string
  lines: FirstLineChoice[]
  onPick: (key: string) => void
}

// The stage lines a new business can start on, as a group of radio buttons: each says
// what it brings.
export function FirstLinePicker({ label, lines, onPick }: FirstLinePickerProps) {
  const labelId = useId()
  const chosen = Math.max(
    0,
    lines.findIndex((line) => line.selected),
  )
  return (
    <div class="col firstlines">
      <span id={labelId} class="lbl">
        {label}
      </span>
      <div
        class="col"
        role="radiogroup"
        aria-labelledby={labelId}
        onKeyDown={radioArrows(chosen, lines.length, (at) => onPick(lines[at].key))}
      >
        {lines.map((line, index) => (
          <button
            key={line.key}
            type="button"
            role="radio"
            class={line.selected ? 'bizrow on' : 'bizrow'}
            aria-checked={line.selected}
            tabIndex={index === chosen ? 0 : -1}
            onClick={() => onPick(line.key)}
          >
            <span class="col" style={{ flex: 1, gap: '2px', minWidth: 0 }}>
              <strong>{line.label}</strong>
              <span class="meta wrap">{line.detail}</span>
            </span>
            {line.selected && <Icon icon={CircleCheck} size={20} class="accent" />}
          </button>
        ))}
      </div>
    </div>
  )
}
