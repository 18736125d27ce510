import { useId } from 'preact/hooks'
import { radioArrows } from '../shell/radioArrows'
import type { AvatarColour, PaletteSwatch } from './businessViewModels'

interface ColourPickerProps {
  label: string
  palette: PaletteSwatch[]
  onPick: (colour: AvatarColour) => void
}

// The palette as a group of radio buttons: one stop for Tab, the arrow keys move the choice.
export function ColourPicker({ label, palette, onPick }: ColourPickerProps) {
  const labelId = useId()
  const chosen = Math.max(
    0,
    palette.findIndex((swatch) => swatch.selected),
  )
  const onKeyDown = radioArrows(chosen, palette.length, (at) => onPick(palette[at].colour))
  return (
    <div class="col">
      <span id={labelId} class="lbl">
        {label}
      </span>
      <div class="row swatches" role="radiogroup" aria-labelledby={labelId} onKeyDown={onKeyDown}>
        {palette.map((swatch, index) => (
          <button
            key={swatch.colour}
            type="button"
            role="radio"
            class={swatch.selected ? 'swatch on' : 'swatch'}
            aria-checked={swatch.selected}
            aria-label={swatch.label}
            title={swatch.label}
            tabIndex={index === chosen ? 0 : -1}
            style={{ background: swatch.background, color: swatch.color }}
            onClick={() => onPick(swatch.colour)}
          >
            <span class="swatchdot" style={{ background: swatch.color }} aria-hidden="true" />
          </button>
        ))}
      </div>
    </div>
  )
}
