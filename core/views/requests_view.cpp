#include "views/requests_view.h"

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

nlohmann::json requestsView(const AppState& state, const nlohmann::json&, Timestamp) {
  const ViewerIdentity viewer = viewerIdentity(state);
  const bool owner = viewer.role == ViewerRole::Owner;
  nlohmann::json cards = nlohmann::json::array();
  for (const Request& request : state.requests) {
    if (owner || request.byMemberId == viewer.id) cards.push_back(requestCard(state, request, false));
  }
  nlohmann::json label;
  if (!owner) {
    const Team* team = viewer.teamId ? teamById(state, *viewer.teamId) : nullptr;
    label = (team ? isolated(team->name) : std::string()) + " · " + isolated(state.business.name);
  }
  return {{"label", std::move(label)}, {"canFile", !owner}, {"cards", std::move(cards)}};
}

nlohmann::json requestSheetView(const AppState& state, const nlohmann::json& params, Timestamp) {
  nlohmann::json orders = nlohmann::json::array();
  for (const Order* order : queueOrders(state)) {
    orders.push_back({{"id", order->id}, {"text", orderCode(state, *order) + " · " + isolated(clientName(state, *order))}});
  }
  // Only an urgent request is linked to the order it blocks.
  const std::string orderId = flagParam(params, "urgent") ? textParam(params, "orderId") : std::string();
  return {{"canSend", !isBlankTyped(textParam(params, "text"))},
          {"amountPaise", parseRupees(textParam(params, "rupees"))},
          {"orderId", orderId},
          {"orders", std::move(orders)}};
}

}  // namespace ondaro
