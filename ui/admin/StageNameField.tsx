import { useDispatch } from '../bridge/useCore'
import type { StageCardView } from './viewModels'

// A stage's name, renamed with every edit. It always shows the name the state holds:
// an edit the core refuses (a blank name) is put back at once, and an accepted one is
// already what the field shows, so the caret stays where the typing left it.
export function StageNameField({ card }: { card: StageCardView }) {
  const dispatch = useDispatch()
  const rename = (input: HTMLInputElement, name: string) => {
    const changed = dispatch({ type: 'STAGE_RENAME', id: card.id, name })
    if (!changed && input.value !== card.name) input.value = card.name
  }
  return (
    <input
      class="inp stagename"
      type="text"
      aria-label={card.nameLabel}
      value={card.name}
      onInput={(event) => rename(event.currentTarget, event.currentTarget.value)}
      onBlur={(event) => rename(event.currentTarget, event.currentTarget.value.trim())}
    />
  )
}
