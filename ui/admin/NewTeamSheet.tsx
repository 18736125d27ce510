import { Plus } from 'lucide'
import { useId } from 'preact/hooks'
import { Avatar } from '../shell/Avatar'
import { Icon } from '../shell/Icon'
import { Sheet } from '../shell/Sheet'
import { useSheetForm } from '../shell/useSheetForm'
import { onEnter } from '../conversations/onEnter'
import type { AvatarColour } from './businessViewModels'
import { ColourPicker } from './ColourPicker'

const EMPTY_FORM: { name: string; colour: AvatarColour | '' } = { name: '', colour: '' }

// A new team: its name and its colour, the tile it will have, and why the name cannot be taken.
export function NewTeamSheet({ onClose }: { onClose: () => void }) {
  const { form, change, sheet, send } = useSheetForm('newTeamSheet', EMPTY_FORM, onClose)
  const titleId = useId()
  const problemId = useId()
  const add = () => send((view) => view.add)
  return (
    <Sheet onClose={onClose} labelledBy={titleId}>
      <strong id={titleId} class="stitle">
        {sheet.title}
      </strong>
      <div class="row newteam">
        <Avatar look={sheet.preview} />
        <input
          class="inp"
          data-autofocus
          aria-label={sheet.nameLabel}
          placeholder={sheet.nameLabel}
          aria-describedby={sheet.problem !== null ? problemId : undefined}
          autocomplete="off"
          value={form.name}
          onInput={(event) => change({ name: event.currentTarget.value })}
          onKeyDown={onEnter(add)}
        />
      </div>
      <ColourPicker
        label={sheet.colourLabel}
        palette={sheet.palette}
        onPick={(colour) => change({ colour })}
      />
      {sheet.problem !== null && (
        <p id={problemId} class="meta wrap refusal">
          {sheet.problem}
        </p>
      )}
      <button type="button" class="btn p" disabled={!sheet.canAdd} onClick={add}>
        <Icon icon={Plus} size={15} /> {sheet.addText}
      </button>
    </Sheet>
  )
}
