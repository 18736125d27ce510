/*
 * Writes the client list with each client's uncancelled orders as chips. The orders are indexed by
 * client once per drawing, and a memo kept between drawings redoes only the order chunks that
 * changed; each row then gathers its orders from every chunk in turn. Only the rows within the
 * limit are written, while the count covers the whole list.
 */
#include "views/clients_view.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "select/orders.h"
#include "select/stages.h"
#include "views/avatar.h"
#include "views/bidi_isolate.h"
#include "views/chunk_memo.h"
#include "views/more_rows.h"
#include "views/route_paths.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

// The positions, inside one chunk of the orders list, of each client's orders that are
// not cancelled. Kept per chunk, so a new or changed order costs its own chunk only.
using LiveInChunk = std::unordered_map<Id, std::vector<std::size_t>>;

// A client's live orders, in the order of the orders list.
class LiveOrders {
 public:
  explicit LiveOrders(const AppState& state) : orders_(state.orders.records()) {
    // Shared by all LiveOrders objects, so building another one ends the life of the parts an
    // earlier one points to.
    static ChunkMemo<LiveInChunk> memo;
    parts_ = &memo.over(orders_, [&](std::size_t first, std::size_t count) {
      LiveInChunk live;
      for (std::size_t i = first; i < first + count; ++i) {
        // Kept relative to the chunk, since the same chunk may later start elsewhere in the list.
        // With first 64 and i 70 the offset is 6, and of() adds part.first back.
        if (!orders_[i].cancelled) live[orders_[i].clientId].push_back(i - first);
      }
      return live;
    });
  }

  std::vector<const Order*> of(const Client& client) const {
    std::vector<const Order*> found;
    for (const auto& part : *parts_) {
      const auto live = part.summary->find(client.id);
      if (live == part.summary->end()) continue;
      for (std::size_t offset : live->second) found.push_back(&orders_[part.first + offset]);
    }
    return found;
  }

 private:
  // Refers to the state's own list, so the state must outlive this object; the pointers of()
  // returns lead into that list.
  const List<Order>& orders_;
  const std::vector<ChunkMemo<LiveInChunk>::Part>* parts_;
};

// The terms and the phone, the empty ones left out; nothing when both are empty.
std::optional<std::string> termsAndPhone(const Client& client) {
  std::string line;
  for (const std::string* part : {&client.terms, &client.phone}) {
    if (part->empty()) continue;
    if (!line.empty()) line += " · ";
    line += isolated(*part);
  }
  return line.empty() ? std::nullopt : std::optional(line);
}

void writeOrderChip(JsonWriter& out, const AppState& state, const Order& order) {
  // Looked up at each drawing and not kept in the memo, so a renamed stage shows even when no
  // order chunk changed.
  const Stage* stage = stageById(state, order.stageId);
  JsonObject(out)
      .field("orderId", order.id)
      .field("path", orderPath(order.id))
      .field("text", orderCode(state, order) + " · " + (stage ? isolated(stage->name) : std::string()));
}

void writeClientRow(JsonWriter& out, const AppState& state, const Client& client, const LiveOrders& live) {
  const std::vector<const Order*> orders = live.of(client);
  JsonObject row(out);
  row.field("id", client.id).field("name", client.name);
  writeAvatar(row.key("avatar"), avatarLook(client.name));
  row.field("meta", termsAndPhone(client));
  {
    JsonArray chips(row.key("chips"));
    for (const Order* order : orders) writeOrderChip(chips.out(), state, *order);
  }
  // Also said of a client whose orders are all cancelled, as those are not gathered.
  row.field("empty", orders.empty() ? std::optional("No live orders") : std::nullopt);
}

}  // namespace

void clientsView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp) {
  const LiveOrders live(state);
  const std::size_t shown = rowsShown(countParam(params, "limit"), state.clients.size());
  JsonObject view(out);
  {
    JsonArray rows(view.key("rows"));
    for (std::size_t i = 0; i < shown; ++i) writeClientRow(rows.out(), state, state.clients[i], live);
  }
  view.field("count", state.clients.size());
  writeMoreRowsLabel(view.key("more"), shown, state.clients.size());
}

}  // namespace ondaro
