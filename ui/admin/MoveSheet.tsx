import { useId } from 'preact/hooks'
import { useDispatch } from '../bridge/useCore'
import { Sheet } from '../shell/Sheet'
import type { PersonSettingsRow } from './businessViewModels'

// The teams a person can move to, one button each.
interface MoveSheetProps {
  person: PersonSettingsRow
  onClose: () => void
  onMoved: () => void
}

export function MoveSheet({ person, onClose, onMoved }: MoveSheetProps) {
  const dispatch = useDispatch()
  const titleId = useId()
  const move = (teamId: string) => {
    if (dispatch({ type: 'MEMBER_TEAM', id: person.id, teamId })) onMoved()
    onClose()
  }
  return (
    <Sheet onClose={onClose} labelledBy={titleId}>
      <strong id={titleId} class="stitle">
        {person.moveLabel}
      </strong>
      {person.moveTo.map((target) => (
        <button key={target.teamId} type="button" class="btn movetarget" onClick={() => move(target.teamId)}>
          {target.name}
        </button>
      ))}
    </Sheet>
  )
}
