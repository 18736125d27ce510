#include "views/order_facts.h"

#include <string>
#include <unordered_map>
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

// The facts of the orders last seen, by record. The list they came from is kept, so
// none of those records can be freed and its address taken by a new one.
struct Known {
  List<Order> orders;
  std::string ownerName;
  std::unordered_map<const Order*, OrderFacts> byRecord;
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
    const bool sameOwner = known.ownerName == state.business.ownerName;
    std::vector<OrderFacts> facts;
    facts.reserve(orders.size());
    std::unordered_map<const Order*, OrderFacts> byRecord;
    byRecord.reserve(orders.size());
    for (std::size_t i = 0; i < orders.size(); ++i) {
      const Order* record = orders.item(i);
      const auto seen = sameOwner ? known.byRecord.find(record) : known.byRecord.end();
      facts.push_back(seen != known.byRecord.end() ? seen->second : factsOf(state, *record));
      byRecord.emplace(record, facts.back());
    }
    known = Known{orders, state.business.ownerName, std::move(byRecord)};
    return facts;
  });
}

}  // namespace ondaro
