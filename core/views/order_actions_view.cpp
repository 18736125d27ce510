#include "views/order_actions_view.h"

#include <string>

#include "format/rupees.h"
#include "select/money.h"
#include "select/orders.h"
#include "select/stages.h"
#include "views/bidi_isolate.h"
#include "views/code_points.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

nlohmann::json earlierStages(const AppState& state, const Order& order) {
  nlohmann::json stages = nlohmann::json::array();
  const int current = stageIndex(state, order.stageId);
  for (int i = 0; i < current; ++i) {
    const Stage& stage = state.stages[static_cast<std::size_t>(i)];
    stages.push_back({{"id", stage.id}, {"name", stage.name}});
  }
  return stages;
}

// Pulling a paid-into bill below the billed stage needs a word on what happens to the money.
bool asksPaymentsChoice(const AppState& state, const Order& order, int target) {
  const Stage* billedStage = stageWithLock(state, StageLock::Billed);
  if (!billedStage || !order.billing || paidPaise(order) <= 0) return false;
  return target < stageIndex(state, billedStage->id);
}

nlohmann::json reasonTarget(const AppState& state, const Order& order, const std::string& targetId) {
  const int target = stageIndex(state, targetId);
  if (target < 0) return nullptr;
  return {{"id", targetId},
          {"title", "Reason for moving back to " + isolated(state.stages[static_cast<std::size_t>(target)].name)},
          {"paymentsBlock", asksPaymentsChoice(state, order, target)}};
}

}  // namespace

nlohmann::json orderActionsView(const AppState& state, const nlohmann::json& params, Timestamp) {
  const Order* found = orderById(state, textParam(params, "orderId"));
  if (!found) return {{"found", false}};
  const Order& order = *found;
  const Paise paid = paidPaise(order);
  const bool moneyOnRecord = paid > 0;

  std::string cancelLine = "Reason required, goes on the thread.";
  if (moneyOnRecord) cancelLine += " Money on record needs a decision first.";

  return {
      {"found", true},
      {"backStages", earlierStages(state, order)},
      {"target", reasonTarget(state, order, textParam(params, "targetStageId"))},
      {"received", moneyOnRecord ? nlohmann::json(formatRupees(paid) + " received on this order") : nlohmann::json()},
      {"cancelLine", cancelLine},
      {"canConfirm", !isBlankTyped(textParam(params, "reason"))},
  };
}

}  // namespace ondaro
