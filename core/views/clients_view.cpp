#include "views/clients_view.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "select/orders.h"
#include "select/stages.h"
#include "views/avatar.h"
#include "views/bidi_isolate.h"
#include "views/more_rows.h"
#include "views/route_paths.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

using LiveOrdersByClient = std::unordered_map<Id, std::vector<const Order*>>;

// Every order not cancelled, by client, in the order of the orders list: built again
// only when the orders list changes.
const LiveOrdersByClient& liveOrdersByClient(const AppState& state) {
  static List<Order> ordersSeen;
  static LiveOrdersByClient byClient;
  if (!state.orders.records().sameAs(ordersSeen)) {
    byClient.clear();
    for (const Order& order : state.orders) {
      if (!order.cancelled) byClient[order.clientId].push_back(&order);
    }
    ordersSeen = state.orders.records();
  }
  return byClient;
}

// The terms and the phone, the empty ones left out; nothing when both are empty.
nlohmann::json termsAndPhone(const Client& client) {
  std::string line;
  for (const std::string* part : {&client.terms, &client.phone}) {
    if (part->empty()) continue;
    if (!line.empty()) line += " · ";
    line += isolated(*part);
  }
  return line.empty() ? nlohmann::json() : nlohmann::json(line);
}

nlohmann::json orderChip(const AppState& state, const Order& order) {
  const Stage* stage = stageById(state, order.stageId);
  return {{"orderId", order.id},
          {"path", orderPath(order.id)},
          {"text", orderCode(state, order) + " · " + (stage ? isolated(stage->name) : std::string())}};
}

nlohmann::json clientRow(const AppState& state, const Client& client, const LiveOrdersByClient& byClient) {
  nlohmann::json chips = nlohmann::json::array();
  const auto live = byClient.find(client.id);
  if (live != byClient.end()) {
    for (const Order* order : live->second) chips.push_back(orderChip(state, *order));
  }
  return {{"id", client.id},
          {"name", client.name},
          {"avatar", toJson(avatarLook(client.name))},
          {"meta", termsAndPhone(client)},
          {"chips", chips},
          {"empty", chips.empty() ? nlohmann::json("No live orders") : nlohmann::json()}};
}

}  // namespace

nlohmann::json clientsView(const AppState& state, const nlohmann::json& params, Timestamp) {
  const LiveOrdersByClient& byClient = liveOrdersByClient(state);
  const std::size_t shown = rowsShown(countParam(params, "limit"), state.clients.size());
  nlohmann::json rows = nlohmann::json::array();
  for (std::size_t i = 0; i < shown; ++i) rows.push_back(clientRow(state, state.clients[i], byClient));
  return {{"rows", std::move(rows)}, {"count", state.clients.size()}, {"more", moreRowsLabel(shown, state.clients.size())}};
}

}  // namespace ondaro
