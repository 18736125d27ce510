import { X } from 'lucide'
import { useId } from 'preact/hooks'
import { useDispatch } from '../bridge/useCore'
import { Avatar } from '../shell/Avatar'
import { Icon } from '../shell/Icon'
import type { TeamSettingsRow } from './businessViewModels'
import { RenameField } from './RenameField'

// One team: its tile, its name edited in place, what it holds, and its remove button,
// which stays disabled with the reason beside it while the team cannot go.
export function TeamSettingsCard({ team, onRemoved }: { team: TeamSettingsRow; onRemoved: () => void }) {
  const dispatch = useDispatch()
  const reasonId = useId()
  return (
    <li>
      <div class="card setrow" role="group" aria-label={team.name}>
        <Avatar look={team.avatar} small />
        <div class="col setbody">
          <RenameField
            value={team.name}
            label={team.nameLabel}
            required
            onCommit={(name) => dispatch({ type: 'TEAM_RENAME', id: team.id, name })}
          />
          <div class="meta wrap">{team.meta}</div>
          {team.removeRefusal !== null && (
            <div id={reasonId} class="meta wrap refusal">
              {team.removeRefusal}
            </div>
          )}
        </div>
        <button
          type="button"
          class="btn sm sq remove"
          aria-label={team.removeLabel}
          aria-describedby={team.removeRefusal !== null ? reasonId : undefined}
          disabled={!team.removable}
          onClick={() => {
            if (dispatch({ type: 'TEAM_DELETE', id: team.id })) onRemoved()
          }}
        >
          <Icon icon={X} size={14} />
        </button>
      </div>
    </li>
  )
}
