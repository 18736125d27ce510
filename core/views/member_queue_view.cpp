/*
 * Turns the viewer's order queue into one JSON object: a heading, the full count, the first cards
 * and the path of the order at the head. The queue is remembered in a static memo between draws,
 * while the text, stamp and button of a card are worked out afresh from the state passed in. The
 * limit trims the cards alone; the total and the first path still describe the whole queue.
 */
#include "views/member_queue_view.h"

#include <algorithm>
#include <string>

#include "format/dates.h"
#include "select/identity.h"
#include "select/orders.h"
#include "select/queue.h"
#include "select/stages.h"
#include "views/avatar.h"
#include "views/bidi_isolate.h"
#include "views/next_step_button.h"
#include "views/route_paths.h"
#include "views/stage_stamp.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

void writeQueueCard(JsonWriter& out, const AppState& state, const Order& order, const std::string& routeOrderId,
                    Timestamp now) {
  const std::string client = clientName(state, order);
  std::string due = "due ";
  due += dayLabel(order.due, now);
  const Stage* stage = stageById(state, order.stageId);
  JsonObject card(out);
  card.field("orderId", order.id).field("path", orderPath(order.id)).field("selected", order.id == routeOrderId);
  writeAvatar(card.key("avatar"), avatarLook(client));
  card.field("client", client).field("code", orderCode(state, order)).field("title", order.title).field("due", due);
  writeStageStamp(card.key("stamp"), stage);
  writeNextStepButton(card.key("nextStep"), state, order);
}

// The queue is a pass over every order. A redraw after an action that changed no order,
// stage, team, member or persona (a thread marked seen, a toast gone) reuses the last
// one; the copies of the lists keep the orders it points to alive. The core runs on one
// thread.
const std::vector<const Order*>& queueOf(const AppState& state) {
  // The first five members are the key and the last is the result. If queueOrders comes to depend
  // on another part of the state, that part must join the key and the comparison below, or a stale
  // queue is returned.
  struct Memo {
    IndexedList<Order, LiveOrdersByStage> orders;
    List<Stage> stages;
    List<Team> teams;
    List<Member> members;
    std::string viewer;
    std::vector<const Order*> queue;
  };
  static Memo memo;
  const bool same = memo.orders.sameAs(state.orders) && memo.stages.sameAs(state.stages) &&
                    memo.teams.sameAs(state.teams) && memo.members.sameAs(state.members) && memo.viewer == state.viewer;
  // The new Memo, queueOrders included, is built in full before the assignment lets go of the old
  // lists.
  if (!same) memo = Memo{state.orders, state.stages, state.teams, state.members, state.viewer, queueOrders(state)};
  // This refers to the static memo, so a later call with a changed state overwrites what the
  // caller holds.
  return memo.queue;
}

std::string subLine(const AppState& state, const ViewerIdentity& viewer) {
  // A viewer with no team id and one whose team lookup gives null both end up with the words "your
  // team".
  const Team* team = viewer.teamId ? teamById(state, *viewer.teamId) : nullptr;
  return "Orders that involve " + (team ? isolated(team->name) : std::string("your team")) +
         " — act when it's your stage.";
}

}  // namespace

void memberQueueView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now) {
  const ViewerIdentity viewer = viewerIdentity(state);
  const std::vector<const Order*>& queue = queueOf(state);
  const std::string routeOrderId = textParam(params, "orderId");
  // With 12 orders queued, a limit of 5 gives 5, a limit of 50 gives 12 and no limit gives 12, so
  // the loop below stays in range.
  const std::size_t shown = std::min(countParam(params, "limit").value_or(queue.size()), queue.size());

  JsonObject view(out);
  view.field("title", isolated(viewer.name) + " — my queue")
      .field("sub", subLine(state, viewer))
      .field("total", queue.size());
  {
    JsonArray cards(view.key("cards"));
    for (std::size_t i = 0; i < shown; ++i) writeQueueCard(cards.out(), state, *queue[i], routeOrderId, now);
  }
  // The empty test has to come first, since front() on an empty vector is undefined.
  view.field("firstPath", queue.empty() ? std::nullopt : std::optional(orderPath(queue.front()->id)));
}

}  // namespace ondaro
