import { useId } from 'preact/hooks'
import { Pill } from '../shell/Pill'
import { Sheet } from '../shell/Sheet'
import type { OrderActionsFound } from './viewModels'

interface MoveBackPickerProps {
  stages: OrderActionsFound['backStages']
  onPick: (stageId: string) => void
  onClose: () => void
}

// The stages an order can be moved back to; picking one asks for the reason.
export function MoveBackPicker({ stages, onPick, onClose }: MoveBackPickerProps) {
  const titleId = useId()
  return (
    <Sheet onClose={onClose} labelledBy={titleId}>
      <strong id={titleId} class="stitle">
        Move back — needs a reason
      </strong>
      <div class="pills">
        {stages.map((stage) => (
          <Pill key={stage.id} a onClick={() => onPick(stage.id)}>
            <bdi>{stage.name}</bdi>
          </Pill>
        ))}
      </div>
    </Sheet>
  )
}
