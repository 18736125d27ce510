import type { Action } from '../bridge/core'
import { useDispatch, useView } from '../bridge/useCore'
import { CancelSheet } from './CancelSheet'
import { MoreSheet } from './MoreSheet'
import { MoveBackPicker } from './MoveBackPicker'
import { ReasonSheet } from './ReasonSheet'
import type { PaymentsChoice, ReasonFields, ThreadSheet } from './threadSheet'

interface OrderActionSheetsProps {
  orderId: string
  sheet: ThreadSheet
  reason: string
  choice: PaymentsChoice
  onReason: (reason: string) => void
  onChoice: (choice: PaymentsChoice) => void
  onSheet: (sheet: ThreadSheet) => void
}

// The owner's More sheet and the sheets it leads to, one at a time. The reason and the
// payments choice belong to the thread, so a sheet closed without confirming leaves them
// for the next one; confirming empties the reason and keeps the choice.
export function OrderActionSheets({ orderId, sheet, reason, choice, onReason, onChoice, onSheet }: OrderActionSheetsProps) {
  const targetStageId = sheet.kind === 'reason' ? sheet.targetStageId : ''
  const actions = useView('orderActions', { orderId, targetStageId, reason })
  const dispatch = useDispatch()
  if (!actions.found) return null
  const close = () => onSheet({ kind: 'none' })
  // Confirming sends the action, closes the sheet and empties the reason; the choice stays.
  const reasonFields = (confirm: Action): ReasonFields => ({
    received: actions.received,
    reason,
    choice,
    canConfirm: actions.canConfirm,
    onReason,
    onChoice,
    onConfirm: () => {
      dispatch(confirm)
      close()
      onReason('')
    },
    onClose: close,
  })
  switch (sheet.kind) {
    case 'more':
      return (
        <MoreSheet
          onMoveBack={() => onSheet({ kind: 'pick' })}
          onCancel={() => onSheet({ kind: 'cancel' })}
          onClose={close}
        />
      )
    case 'pick':
      return (
        <MoveBackPicker
          stages={actions.backStages}
          onPick={(stageId) => onSheet({ kind: 'reason', targetStageId: stageId })}
          onClose={close}
        />
      )
    case 'reason': {
      const target = actions.target
      if (target === null) return null
      return (
        <ReasonSheet
          target={target}
          {...reasonFields({ type: 'MOVE_STAGE', orderId, toStageId: target.id, reason, paymentsChoice: choice })}
        />
      )
    }
    case 'cancel':
      return (
        <CancelSheet
          cancelLine={actions.cancelLine}
          {...reasonFields({ type: 'CANCEL_ORDER', orderId, reason, paymentsChoice: choice })}
        />
      )
    default:
      return null
  }
}
