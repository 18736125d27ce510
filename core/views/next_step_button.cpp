/*
 * Lets nextStepLabel decide whether there is a button at all, then lets the kind of step decide
 * what it does.
 */
#include "views/next_step_button.h"

#include "select/queue.h"

namespace ondaro {

void writeNextStepButton(JsonWriter& out, const AppState& state, const Order& order) {
  const auto label = nextStepLabel(state, order);
  if (!label) return out.null();
  const NextStep step = takeNextStep(state, order);
  JsonObject button(out);
  button.field("label", *label).field("opensBilling", step.kind == NextStepKind::OpenBilling);
  // The step's order and stage ids are read for a stage move alone; another kind leaves move null.
  if (step.kind == NextStepKind::MoveStage) {
    JsonObject(button.key("move")).field("orderId", step.orderId).field("toStageId", step.toStageId);
  } else {
    button.field("move", nullptr);
  }
}

}  // namespace ondaro
