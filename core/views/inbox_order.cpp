/*
 * Works out the inbox's list in two remembered steps: all orders sorted by activity, then the part
 * the chip lets through. The sorting is keyed by the orders alone, so choosing another chip
 * filters again without sorting again.
 */
#include "views/inbox_order.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "views/inbox_filter.h"
#include "views/order_facts.h"
#include "select/last_result.h"

namespace ondaro {
namespace {

using Positions = std::vector<std::uint32_t>;

struct SortKey {
  List<Order> orders;
  bool operator==(const SortKey& other) const { return orders.sameAs(other.orders); }
};

// What a filtered result is remembered by; the stages count because chips are matched by stage
// name.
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

Positions sortedByActivity(const AppState& state) {
  const auto& facts = orderFacts(state);
  Positions live;
  Positions cancelled;
  for (std::uint32_t i = 0; i < state.orders.size(); ++i) (state.orders[i].cancelled ? cancelled : live).push_back(i);
  // Compares with a strict greater-than, so equal times are ties and the stable sort leaves them
  // in list order: activities 5, 9, 5 at positions 0, 1, 2 give 1, 0, 2.
  std::stable_sort(live.begin(), live.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return facts[a].lastActivity > facts[b].lastActivity; });
  live.insert(live.end(), cancelled.begin(), cancelled.end());
  return live;
}

}  // namespace

const Positions& inboxOrder(const AppState& state, const std::string& chip) {
  static LastResult<SortKey, Positions> sorted;
  static LastResult<FilterKey, Positions> filtered;
  const List<Order>& orders = state.orders.records();
  const FilterKey key{orders, state.stages, state.business.ownerName, chip};
  return filtered.get(key, [&] {
    const Positions& all = sorted.get(SortKey{orders}, [&] { return sortedByActivity(state); });
    // No filter is needed here; the lambda returns a copy of the sorted list.
    if (chip == kAllChip) return all;
    const InboxFilter filter(state, chip);
    Positions passing;
    for (std::uint32_t position : all) {
      if (filter.passes(position)) passing.push_back(position);
    }
    return passing;
  });
}

}  // namespace ondaro
