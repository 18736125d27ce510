import type { PeopleGroupView, PersonSettingsRow as PersonRow } from './businessViewModels'
import { PersonSettingsRow } from './PersonSettingsRow'

// The people of one team, or of no team when theirs is gone.
interface PeopleGroupProps {
  group: PeopleGroupView
  onMove: (person: PersonRow) => void
  onRemoved: () => void
  onInvite: (person: PersonRow) => void
  onRevoke: (person: PersonRow) => void
}

export function PeopleGroup({ group, onMove, onRemoved, onInvite, onRevoke }: PeopleGroupProps) {
  return (
    <section class="col peoplegroup" aria-label={group.teamName}>
      <h3 class="groupname">{group.teamName}</h3>
      {group.empty !== null ? (
        <div class="empty">{group.empty}</div>
      ) : (
        <ul class="setlist">
          {group.people.map((person) => (
            <PersonSettingsRow
              key={person.id}
              person={person}
              onMove={onMove}
              onRemoved={onRemoved}
              onInvite={onInvite}
              onRevoke={onRevoke}
            />
          ))}
        </ul>
      )}
    </section>
  )
}
