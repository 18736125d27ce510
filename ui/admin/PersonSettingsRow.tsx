import { useDispatch } from '../bridge/useCore'
import { Stamp } from '../shell/Stamp'
import type { PersonSettingsRow as PersonRow } from './businessViewModels'
import { SettingsCard } from './SettingsCard'

interface PersonSettingsRowProps {
  person: PersonRow
  onMove: (person: PersonRow) => void
  onRemoved: () => void
  // On a business connected to a server: a code for the person, and signing them out.
  onInvite: (person: PersonRow) => void
  onRevoke: (person: PersonRow) => void
}

// One person: name edited in place, role line, whether they joined, and what can be done;
// the longer labels of its buttons stay as their tooltips.
export function PersonSettingsRow({ person, onMove, onRemoved, onInvite, onRevoke }: PersonSettingsRowProps) {
  const dispatch = useDispatch()
  return (
    <SettingsCard
      kind="person"
      name={person.name}
      nameLabel={person.nameLabel}
      avatar={person.avatar}
      onRename={(name) => dispatch({ type: 'MEMBER_RENAME', id: person.id, name })}
      removeLabel={person.removeLabel}
      onRemove={() => {
        if (dispatch({ type: 'MEMBER_DELETE', id: person.id })) onRemoved()
      }}
    >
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
        {person.inviteText !== null && (
          <button
            type="button"
            class="btn sm"
            data-invite={person.id}
            title={person.inviteLabel ?? undefined}
            onClick={() => onInvite(person)}
          >
            {person.inviteText}
          </button>
        )}
        {person.revokeText !== null && (
          <button type="button" class="btn sm" title={person.revokeLabel ?? undefined} onClick={() => onRevoke(person)}>
            {person.revokeText}
          </button>
        )}
      </div>
    </SettingsCard>
  )
}
