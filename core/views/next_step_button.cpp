#include "views/next_step_button.h"

#include "select/queue.h"

namespace ondaro {

nlohmann::json nextStepButton(const AppState& state, const Order& order) {
  const auto label = nextStepLabel(state, order);
  if (!label) return nullptr;
  const NextStep step = takeNextStep(state, order);
  nlohmann::json move;
  if (step.kind == NextStepKind::MoveStage) move = {{"orderId", step.orderId}, {"toStageId", step.toStageId}};
  return {{"label", *label}, {"opensBilling", step.kind == NextStepKind::OpenBilling}, {"move", std::move(move)}};
}

}  // namespace ondaro
