import { X } from 'lucide'
import { useDispatch } from '../bridge/useCore'
import { Avatar } from '../shell/Avatar'
import { Icon } from '../shell/Icon'
import { Stamp } from '../shell/Stamp'
import type { PersonSettingsRow as PersonRow } from './businessViewModels'
import { RenameField } from './RenameField'

interface PersonSettingsRowProps {
  person: PersonRow
  onMove: (person: PersonRow) => void
  onRemoved: () => void
}

// One person: name edited in place, role line, whether they joined, and what can be done.
// The card is a group named by the person, so its buttons are heard with whom they act
// on; the longer labels stay as their tooltips.
export function PersonSettingsRow({ person, onMove, onRemoved }: PersonSettingsRowProps) {
  const dispatch = useDispatch()
  return (
    <li>
      <div class="card setrow person" role="group" aria-label={person.name}>
        <Avatar look={person.avatar} small />
        <div class="col setbody">
          <RenameField
            value={person.name}
            label={person.nameLabel}
            required
            onCommit={(name) => dispatch({ type: 'MEMBER_RENAME', id: person.id, name })}
          />
          <div class="row personline">
            <Stamp tone={person.joined ? 'ok' : 'accent'}>{person.status}</Stamp>
            {person.role !== null && <span class="meta wrap">{person.role}</span>}
          </div>
          <div class="row personacts">
            {person.joinText !== null && (
              <button
                type="button"
                class="btn sm p"
                title={person.joinLabel ?? undefined}
                onClick={() => dispatch({ type: 'MEMBER_JOIN', id: person.id })}
              >
                {person.joinText}
              </button>
            )}
            <button
              type="button"
              class="btn sm"
              data-move={person.id}
              title={person.moveLabel}
              disabled={person.moveTo.length === 0}
              onClick={() => onMove(person)}
            >
              {person.moveText}
            </button>
          </div>
        </div>
        <button
          type="button"
          class="btn sm sq remove"
          aria-label={person.removeLabel}
          onClick={() => {
            if (dispatch({ type: 'MEMBER_DELETE', id: person.id })) onRemoved()
          }}
        >
          <Icon icon={X} size={14} />
        </button>
      </div>
    </li>
  )
}
