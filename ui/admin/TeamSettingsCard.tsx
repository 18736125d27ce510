import { useDispatch } from '../bridge/useCore'
import type { TeamSettingsRow } from './businessViewModels'
import { SettingsCard } from './SettingsCard'

// One team: its tile, its name edited in place, what it holds, and its remove button,
// which stays disabled with the reason beside it while the team cannot go.
export function TeamSettingsCard({ team, onRemoved }: { team: TeamSettingsRow; onRemoved: () => void }) {
  const dispatch = useDispatch()
  return (
    <SettingsCard
      kind="team"
      name={team.name}
      nameLabel={team.nameLabel}
      avatar={team.avatar}
      onRename={(name) => dispatch({ type: 'TEAM_RENAME', id: team.id, name })}
      removeLabel={team.removeLabel}
      removable={team.removable}
      removeRefusal={team.removeRefusal}
      onRemove={() => {
        if (dispatch({ type: 'TEAM_DELETE', id: team.id })) onRemoved()
      }}
    >
      <div class="meta wrap">{team.meta}</div>
    </SettingsCard>
  )
}
