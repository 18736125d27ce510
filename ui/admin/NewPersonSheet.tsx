import { UserPlus } from 'lucide'
import { useId } from 'preact/hooks'
import { Icon } from '../shell/Icon'
import { Sheet } from '../shell/Sheet'
import { useSheetForm } from '../shell/useSheetForm'
import { onEnter } from '../conversations/onEnter'

const EMPTY_FORM = { name: '', role: '', teamId: '' }

// A person invited into a team, with the role line they go by.
export function NewPersonSheet({ onClose }: { onClose: () => void }) {
  const { form, change, sheet, send } = useSheetForm('newPersonSheet', EMPTY_FORM, onClose)
  const titleId = useId()
  const problemId = useId()
  const add = () => send((view) => view.add)
  return (
    <Sheet onClose={onClose} labelledBy={titleId}>
      <strong id={titleId} class="stitle">
        {sheet.title}
      </strong>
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
      <input
        class="inp"
        aria-label={sheet.roleLabel}
        placeholder={sheet.rolePlaceholder}
        autocomplete="off"
        value={form.role}
        onInput={(event) => change({ role: event.currentTarget.value })}
        onKeyDown={onEnter(add)}
      />
      <label class="col">
        <span class="lbl">{sheet.teamLabel}</span>
        <select class="inp" value={sheet.teams.find((team) => team.selected)?.teamId ?? ''}
          onChange={(event) => change({ teamId: event.currentTarget.value })}>
          {sheet.teams.map((team) => (
            <option key={team.teamId} value={team.teamId}>
              {team.name}
            </option>
          ))}
        </select>
      </label>
      {sheet.problem !== null && (
        <p id={problemId} class="meta wrap refusal">
          {sheet.problem}
        </p>
      )}
      <button type="button" class="btn p" disabled={!sheet.canAdd} onClick={add}>
        <Icon icon={UserPlus} size={15} /> {sheet.addText}
      </button>
      <p class="meta wrap">{sheet.note}</p>
    </Sheet>
  )
}
