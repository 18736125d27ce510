#include "views/requests_view.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "format/code_points.h"
#include "format/rupees.h"
#include "select/identity.h"
#include "select/orders.h"
#include "select/queue.h"
#include "select/stages.h"
#include "views/bidi_isolate.h"
#include "views/request_card.h"
#include "views/view_params.h"

namespace ondaro {

void requestsView(JsonWriter& out, const AppState& state, const ViewParams&, Timestamp) {
  const ViewerIdentity viewer = viewerIdentity(state);
  const bool owner = viewer.role == ViewerRole::Owner;
  // The owner, and a member whose team is gone, see the business name alone.
  std::optional<std::string> label;
  const Team* team = !owner && viewer.teamId ? teamById(state, *viewer.teamId) : nullptr;
  if (team) label = isolated(team->name) + " · " + isolated(state.business.name);
  JsonObject view(out);
  view.field("label", label).field("canFile", !owner);
  JsonArray cards(view.key("cards"));
  for (const Request& request : state.requests) {
    if (owner || request.byMemberId == viewer.id) writeRequestCard(cards.out(), state, request, false);
  }
}

void requestSheetView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp) {
  // Only an urgent request is linked to the order it blocks, and only to an order of
  // the member's queue: a choice kept from another persona's queue links nothing.
  const std::vector<const Order*> queue = queueOrders(state);
  const std::string chosen = flagParam(params, "urgent") ? textParam(params, "orderId") : std::string();
  const bool inQueue = std::any_of(queue.begin(), queue.end(), [&](const Order* order) { return order->id == chosen; });
  JsonObject sheet(out);
  sheet.field("canSend", !isBlankTyped(textParam(params, "text")))
      .field("amountPaise", parseRupees(textParam(params, "rupees")))
      .field("orderId", inQueue ? chosen : std::string());
  JsonArray orders(sheet.key("orders"));
  for (const Order* order : queue) {
    JsonObject(orders.out())
        .field("id", order->id)
        .field("text", orderCode(state, *order) + " · " + isolated(clientName(state, *order)));
  }
}

}  // namespace ondaro
