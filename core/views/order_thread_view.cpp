/*
 * Writes an order's thread as two separate JSON objects, one for the top and the order card, one
 * for the timeline. Both look the order up by the orderId param and stop right after "found":
 * false when there is none, so the other fields exist only when "found" is true. The first view
 * works out the viewer's rights, whether the order is live and its stage once, then hands the
 * stage to the helpers as a pointer, null when the order's stage is not among the state's stages.
 */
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
  // Each name brings its own separator, so with no teams the line is just "You".
  for (const Team* team : teamsInvolved(state, order)) line += isolated(team->name) + " · ";
  return line + "You";
}

// Each branch writes both tone and text, so the stamp keeps one shape even for an order whose
// stage is unknown.
void writeTopStamp(JsonWriter& out, const Order& order, const Stage* stage) {
  if (order.cancelled) {
    JsonObject(out).field("tone", "alert").field("text", "Cancelled");
  } else if (!stage) {
    JsonObject(out).field("tone", "mute").field("text", "");
  } else {
    writeStageStamp(out, *stage);
  }
}

// The strip is filled up to and including the current stage.
void writeStageStrip(JsonWriter& out, const AppState& state, int current) {
  // The caller passes an index that was found, counted from 0: with current 1 and five stages the
  // label reads "Stage 2 of 5".
  JsonObject strip(out);
  strip.field("label", "Stage " + std::to_string(current + 1) + " of " + std::to_string(state.stages.size()));
  JsonArray dots(strip.key("dots"));
  int position = 0;
  for (const Stage& stage : state.stages) {
    JsonObject dot(dots.out());
    dot.field("name", stage.name).field("dot", position < current ? "done" : position == current ? "cur" : "");
    // With current 1 the dots run "done", "cur", then empty, and the bars run null, "done", then
    // empty: the current stage's own bar is already filled.
    if (position == 0) {
      dot.field("bar", nullptr);
    } else {
      dot.field("bar", position <= current ? "done" : "");
    }
    ++position;
  }
}

void writeStatusRow(JsonWriter& out, const Order& order, const Stage* stage) {
  if (order.cancelled) {
    JsonObject(out).field("text", "Cancelled — " + isolated(order.cancelReason.value_or(""))).field("alert", true);
  } else {
    JsonObject(out).field("text", stage ? std::string_view(stage->name) : std::string_view()).field("alert", false);
  }
}

// The tracking card shows while the order is on its way, not once it has arrived.
bool showsTracking(const Order& order, const Stage* stage) {
  // The caller dereferences order.track once this returns true, so the test for a track must stay
  // here.
  if (!order.track || order.cancelled) return false;
  // An unknown stage, or one without a lock, still shows the card.
  return !(stage && stage->lock &&
           (*stage->lock == StageLock::Delivered || *stage->lock == StageLock::Billed || *stage->lock == StageLock::Paid));
}

void writeTrackBlock(JsonWriter& out, const Track& track) {
  // std::clamp does not catch NaN, because every comparison with it is false, so values that are
  // not finite become 0 first. Infinity therefore gives 0 too, not 100, while 130 gives 100.
  const double pct = std::isfinite(track.pct) ? std::clamp(track.pct, 0.0, 100.0) : 0.0;
  JsonObject(out)
      .field("driver", track.driver)
      .field("eta", "ETA " + timeLabel(track.eta))
      .field("pct", pct)
      .field("note", track.note);
}

}  // namespace

void orderThreadView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now) {
  const Order* found = orderById(state, textParam(params, "orderId"));
  JsonObject thread(out);
  thread.field("found", found != nullptr);
  if (!found) return;
  const Order& order = *found;

  const bool owner = viewerIdentity(state).role == ViewerRole::Owner;
  const bool moneyVisible = canSeeMoney(state);
  const bool live = !order.cancelled;
  const int current = stageIndex(state, order.stageId);
  // The sign is checked before the cast, which would turn a negative index into a huge position.
  const Stage* stage = current >= 0 ? &state.stages[static_cast<std::size_t>(current)] : nullptr;
  thread.field("orderId", order.id)
      .field("seenKey", orderThreadKey(order.id))
      .field("title", orderCode(state, order) + " · " + isolated(clientName(state, order)))
      .field("involved", involvedLine(state, order));
  writeTopStamp(thread.key("stamp"), order, stage);
  thread.field("wallet", live && moneyVisible)
      .field("more", live && owner)
      .field("heading", isolated(order.title) + " · due " + dayLabel(order.due, now));
  if (live && stage) {
    writeStageStrip(thread.key("steps"), state, current);
  } else {
    thread.field("steps", nullptr);
  }
  writeStatusRow(thread.key("status"), order, stage);
  writeNextStepButton(thread.key("nextStep"), state, order);
  if (showsTracking(order, stage)) {
    writeTrackBlock(thread.key("track"), *order.track);
  } else {
    thread.field("track", nullptr);
  }
  thread.field("value", moneyVisible ? std::optional(formatRupees(order.valuePaise)) : std::nullopt)
      .field("composer", live);
}

void orderTimelineView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now) {
  const Order* order = orderById(state, textParam(params, "orderId"));
  JsonObject timeline(out);
  timeline.field("found", order != nullptr);
  if (!order) return;
  const auto items = orderTimeline(state, *order, canSeeMoney(state));
  writeTimelineFields(timeline, state, *order, items, countParam(params, "limit"), now);
  // Counts the whole stored thread, so it can exceed the messages drawn when money lines are
  // hidden or a limit applies.
  timeline.field("messageCount", order->messages.size());
}

}  // namespace ondaro
