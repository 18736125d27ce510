import type { Action } from '../bridge/core'
import type { NextStepView } from './viewModels'

// Carries out an order's next step as the core describes it: a step that needs money
// opens the caller's own billing sheet, any other moves the order on.
export function takeNextStep(step: NextStepView, dispatch: (action: Action) => boolean, openBilling: () => void) {
  if (step.opensBilling) openBilling()
  else if (step.move) dispatch({ type: 'MOVE_STAGE', orderId: step.move.orderId, toStageId: step.move.toStageId })
}
