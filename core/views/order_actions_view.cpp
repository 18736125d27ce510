/*
 * Gathers what the move-back and cancel sheets need for one order: the stages before its own, the
 * reason sheet for a chosen target, and the wording about money received. Position in state.stages
 * is what counts as earlier or later throughout. An unknown order ends the view after its found
 * flag.
 */
#include "views/order_actions_view.h"

#include <optional>
#include <string>

#include "format/code_points.h"
#include "format/rupees.h"
#include "select/money.h"
#include "select/orders.h"
#include "select/stages.h"
#include "views/bidi_isolate.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

void writeEarlierStages(JsonWriter& out, const AppState& state, const Order& order) {
  JsonArray stages(out);
  // An order at index 2 lists stages 0 and 1. One at index 0, or with a negative index, gives an
  // empty array.
  const int current = stageIndex(state, order.stageId);
  for (int i = 0; i < current; ++i) {
    const Stage& stage = state.stages[static_cast<std::size_t>(i)];
    JsonObject(stages.out()).field("id", stage.id).field("name", stage.name);
  }
}

// Pulling a paid-into bill below the billed stage needs a word on what happens to the money.
bool asksPaymentsChoice(const AppState& state, const Order& order, int target) {
  const Stage* billedStage = stageWithLock(state, StageLock::Billed);
  // The choice needs a billed stage, a bill and a payment above zero. The null test also guards
  // the dereference on the next line.
  if (!billedStage || !order.billing || paidPaise(order) <= 0) return false;
  // With the billed stage at index 3, a target at 2 asks and a target at 3 does not.
  return target < stageIndex(state, billedStage->id);
}

void writeReasonTarget(JsonWriter& out, const AppState& state, const Order& order, const std::string& targetId) {
  const int target = stageIndex(state, targetId);
  // A negative index means the target is not among the stages, so no reason sheet is drawn. The
  // test must precede the cast below, which would turn it into a huge index.
  if (target < 0) return out.null();
  JsonObject(out)
      .field("id", targetId)
      .field("title", "Reason for moving back to " + isolated(state.stages[static_cast<std::size_t>(target)].name))
      .field("paymentsBlock", asksPaymentsChoice(state, order, target));
}

}  // namespace

void orderActionsView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp) {
  const Order* found = orderById(state, textParam(params, "orderId"));
  JsonObject view(out);
  view.field("found", found != nullptr);
  if (!found) return;
  const Order& order = *found;
  const Paise paid = paidPaise(order);
  // One flag drives both the extra sentence on the cancel line and the received text, so they
  // appear together.
  const bool moneyOnRecord = paid > 0;

  std::string cancelLine = "Reason required, goes on the thread.";
  if (moneyOnRecord) cancelLine += " Money on record needs a decision first.";

  writeEarlierStages(view.key("backStages"), state, order);
  writeReasonTarget(view.key("target"), state, order, textParam(params, "targetStageId"));
  view.field("received", moneyOnRecord ? std::optional(formatRupees(paid) + " received on this order") : std::nullopt)
      .field("cancelLine", cancelLine)
      .field("canConfirm", !isBlankTyped(textParam(params, "reason")));
}

}  // namespace ondaro
