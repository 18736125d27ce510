#include "views/inbox_order.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "select/orders.h"
#include "views/inbox_filter.h"
#include "views/last_result.h"

namespace ondaro {
namespace {

using Positions = std::vector<std::uint32_t>;

struct SortKey {
  List<Order> orders;
  bool operator==(const SortKey& other) const { return orders.sameAs(other.orders); }
};

struct FilterKey {
  List<Order> orders;
  List<Stage> stages;
  std::string ownerName;
  std::string chip;
  bool operator==(const FilterKey& other) const {
    return orders.sameAs(other.orders) && stages.sameAs(other.stages) && ownerName == other.ownerName &&
           chip == other.chip;
  }
};

Positions sortedByActivity(const List<Order>& orders) {
  Positions live;
  Positions cancelled;
  std::vector<Timestamp> activity(orders.size());
  for (std::uint32_t i = 0; i < orders.size(); ++i) {
    const Order& order = orders[i];
    if (order.cancelled) {
      cancelled.push_back(i);
    } else {
      live.push_back(i);
      activity[i] = lastActivity(order);
    }
  }
  std::stable_sort(live.begin(), live.end(), [&](std::uint32_t a, std::uint32_t b) { return activity[a] > activity[b]; });
  live.insert(live.end(), cancelled.begin(), cancelled.end());
  return live;
}

}  // namespace

Timestamp lastActivity(const Order& order) {
  const ThreadMessage* last = lastMessage(order);
  return last ? last->at : order.createdAt;
}

const Positions& inboxOrder(const AppState& state, const std::string& chip) {
  static LastResult<SortKey, Positions> sorted;
  static LastResult<FilterKey, Positions> filtered;
  const List<Order>& orders = state.orders.records();
  const FilterKey key{orders, state.stages, state.business.ownerName, chip};
  return filtered.get(key, [&] {
    const Positions& all = sorted.get(SortKey{orders}, [&] { return sortedByActivity(orders); });
    if (chip == kAllChip) return all;
    const InboxFilter filter(state, chip);
    Positions passing;
    for (std::uint32_t position : all) {
      if (filter.passes(orders[position])) passing.push_back(position);
    }
    return passing;
  });
}

}  // namespace ondaro
