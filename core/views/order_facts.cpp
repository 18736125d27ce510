#include "views/order_facts.h"

#include <string>
#include <utility>

#include "select/last_result.h"
#include "select/orders.h"
#include "time/calendar_date.h"

namespace ondaro {
namespace {

struct FactsKey {
  List<Order> orders;
  std::string ownerName;
  bool operator==(const FactsKey& other) const {
    return orders.sameAs(other.orders) && ownerName == other.ownerName;
  }
};

// The facts of the orders last seen, with the records they came from. The list is kept,
// so none of those records can be freed and its address taken by a new one.
struct Known {
  List<Order> orders;
  std::string ownerName;
  std::vector<OrderFacts> facts;
};

OrderFacts factsOf(const AppState& state, const Order& order) {
  const ThreadMessage* last = lastMessage(order);
  return {awaitingReply(state, order), last ? last->at : order.createdAt,
          order.due.valid() ? localDayNumber(order.due.ms()) : 0};
}

}  // namespace

const std::vector<OrderFacts>& orderFacts(const AppState& state) {
  static Known known;
  static LastResult<FactsKey, std::vector<OrderFacts>> last;
  const List<Order>& orders = state.orders.records();
  return last.get(FactsKey{orders, state.business.ownerName}, [&] {
    // Orders only ever join at the front, so a record keeps its distance from the back.
    const bool sameOwner = known.ownerName == state.business.ownerName;
    const std::size_t size = orders.size();
    const std::size_t knownSize = known.orders.size();
    std::vector<OrderFacts> facts;
    facts.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
      const std::size_t fromBack = size - 1 - i;
      const bool seen = sameOwner && fromBack < knownSize &&
                        known.orders.item(knownSize - 1 - fromBack) == orders.item(i);
      facts.push_back(seen ? known.facts[knownSize - 1 - fromBack] : factsOf(state, orders[i]));
    }
    known = Known{orders, state.business.ownerName, facts};
    return facts;
  });
}

}  // namespace ondaro
