import { useId } from 'preact/hooks'

interface ThreeWaySwitchProps {
  label: string
  options: string[]
  value: string
  onChange: (option: string) => void
}

const NEXT_KEYS: Record<string, number> = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 }

// A segmented switch that is a group of radio buttons: one stop for Tab, the arrow keys
// move the choice along it.
export function ThreeWaySwitch({ label, options, value, onChange }: ThreeWaySwitchProps) {
  const labelId = useId()
  const onKeyDown = (event: KeyboardEvent) => {
    const step = NEXT_KEYS[event.key]
    if (step === undefined) return
    event.preventDefault()
    const at = (options.indexOf(value) + step + options.length) % options.length
    onChange(options[at])
    const buttons = (event.currentTarget as HTMLElement).querySelectorAll<HTMLElement>('[role="radio"]')
    buttons[at]?.focus()
  }
  return (
    <div class="row rulerow">
      <span id={labelId} class="rulename">
        {label}
      </span>
      <div class="vtog" role="radiogroup" aria-labelledby={labelId} onKeyDown={onKeyDown}>
        {options.map((option) => (
          <button
            key={option}
            type="button"
            role="radio"
            aria-checked={option === value}
            tabIndex={option === value ? 0 : -1}
            class={option === value ? 'on' : undefined}
            onClick={() => onChange(option)}
          >
            {option}
          </button>
        ))}
      </div>
    </div>
  )
}
