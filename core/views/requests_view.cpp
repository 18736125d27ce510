#include "views/requests_view.h"

#include <optional>
#include <string>

#include "format/rupees.h"
#include "select/identity.h"
#include "select/orders.h"
#include "select/queue.h"
#include "select/stages.h"
#include "views/bidi_isolate.h"
#include "views/code_points.h"
#include "views/request_card.h"
#include "views/view_params.h"

namespace ondaro {

void requestsView(JsonWriter& out, const AppState& state, const ViewParams&, Timestamp) {
  const ViewerIdentity viewer = viewerIdentity(state);
  const bool owner = viewer.role == ViewerRole::Owner;
  std::optional<std::string> label;
  if (!owner) {
    const Team* team = viewer.teamId ? teamById(state, *viewer.teamId) : nullptr;
    label = (team ? isolated(team->name) : std::string()) + " · " + isolated(state.business.name);
  }
  JsonObject view(out);
  view.field("label", label).field("canFile", !owner);
  JsonArray cards(view.key("cards"));
  for (const Request& request : state.requests) {
    if (owner || request.byMemberId == viewer.id) writeRequestCard(cards.out(), state, request, false);
  }
}

void requestSheetView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp) {
  // Only an urgent request is linked to the order it blocks.
  const std::string orderId = flagParam(params, "urgent") ? textParam(params, "orderId") : std::string();
  JsonObject sheet(out);
  sheet.field("canSend", !isBlankTyped(textParam(params, "text")))
      .field("amountPaise", parseRupees(textParam(params, "rupees")))
      .field("orderId", orderId);
  JsonArray orders(sheet.key("orders"));
  for (const Order* order : queueOrders(state)) {
    JsonObject(orders.out())
        .field("id", order->id)
        .field("text", orderCode(state, *order) + " · " + isolated(clientName(state, *order)));
  }
}

}  // namespace ondaro
