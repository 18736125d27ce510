#include "views/order_thread_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "format/dates.h"
#include "format/rupees.h"
#include "select/identity.h"
#include "select/orders.h"
#include "select/stages.h"
#include "select/unread.h"
#include "views/bidi_isolate.h"
#include "views/next_step_button.h"
#include "views/order_timeline.h"
#include "views/stage_stamp.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

// The teams that have handled the order so far, then the persona.
std::string involvedLine(const AppState& state, const Order& order) {
  std::string line;
  for (const Team* team : teamsInvolved(state, order)) line += isolated(team->name) + " · ";
  return line + "You";
}

nlohmann::json topStamp(const Order& order, const Stage* stage) {
  if (order.cancelled) return {{"tone", "alert"}, {"text", "Cancelled"}};
  if (!stage) return {{"tone", "mute"}, {"text", ""}};
  return stageStamp(*stage);
}

// The strip is filled up to and including the current stage.
nlohmann::json stageStrip(const AppState& state, int current) {
  nlohmann::json dots = nlohmann::json::array();
  int position = 0;
  for (const Stage& stage : state.stages) {
    const char* dot = position < current ? "done" : position == current ? "cur" : "";
    nlohmann::json bar = position == 0 ? nlohmann::json() : nlohmann::json(position <= current ? "done" : "");
    dots.push_back({{"name", stage.name}, {"dot", dot}, {"bar", std::move(bar)}});
    ++position;
  }
  const std::string label = "Stage " + std::to_string(current + 1) + " of " + std::to_string(state.stages.size());
  return {{"label", label}, {"dots", std::move(dots)}};
}

nlohmann::json statusRow(const Order& order, const Stage* stage) {
  if (order.cancelled) return {{"text", "Cancelled — " + isolated(order.cancelReason.value_or(""))}, {"alert", true}};
  return {{"text", stage ? stage->name : ""}, {"alert", false}};
}

// The tracking card shows while the order is on its way, not once it has arrived.
bool showsTracking(const Order& order, const Stage* stage) {
  if (!order.track || order.cancelled) return false;
  return !(stage && stage->lock &&
           (*stage->lock == StageLock::Delivered || *stage->lock == StageLock::Billed || *stage->lock == StageLock::Paid));
}

nlohmann::json trackBlock(const Track& track) {
  const double pct = std::isfinite(track.pct) ? std::clamp(track.pct, 0.0, 100.0) : 0.0;
  return {{"driver", track.driver}, {"eta", "ETA " + timeLabel(track.eta)}, {"pct", pct}, {"note", track.note}};
}

}  // namespace

nlohmann::json orderThreadView(const AppState& state, const nlohmann::json& params, Timestamp now) {
  const Order* found = orderById(state, textParam(params, "orderId"));
  if (!found) return {{"found", false}};
  const Order& order = *found;

  const bool owner = viewerIdentity(state).role == ViewerRole::Owner;
  const bool moneyVisible = canSeeMoney(state);
  const bool live = !order.cancelled;
  const int current = stageIndex(state, order.stageId);
  const Stage* stage = current >= 0 ? &state.stages[static_cast<std::size_t>(current)] : nullptr;
  return {
      {"found", true},
      {"orderId", order.id},
      {"seenKey", orderThreadKey(order.id)},
      {"title", orderCode(state, order) + " · " + isolated(clientName(state, order))},
      {"involved", involvedLine(state, order)},
      {"stamp", topStamp(order, stage)},
      {"wallet", live && moneyVisible},
      {"more", live && owner},
      {"heading", isolated(order.title) + " · due " + dayLabel(order.due, now)},
      {"steps", live && stage ? stageStrip(state, current) : nlohmann::json()},
      {"status", statusRow(order, stage)},
      {"nextStep", nextStepButton(state, order)},
      {"track", showsTracking(order, stage) ? trackBlock(*order.track) : nlohmann::json()},
      {"value", moneyVisible ? nlohmann::json(formatRupees(order.valuePaise)) : nlohmann::json()},
      {"composer", live},
  };
}

nlohmann::json orderTimelineView(const AppState& state, const nlohmann::json& params, Timestamp now) {
  const Order* order = orderById(state, textParam(params, "orderId"));
  if (!order) return {{"found", false}};
  const auto items = orderTimeline(state, *order, canSeeMoney(state));
  nlohmann::json timeline = timelineJson(state, *order, items, countParam(params, "limit"), now);
  timeline["found"] = true;
  timeline["messageCount"] = order->messages.size();
  return timeline;
}

}  // namespace ondaro
