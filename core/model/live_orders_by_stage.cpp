/*
 * Keeps the per-stage counts as an immutable value: each change copies the small table, adjusts
 * the copy and wraps it in a new object, so older states keep their own figures.
 */
#include "model/live_orders_by_stage.h"

#include <algorithm>

namespace ondaro {

// Skipping cancelled orders here lets replaced() handle a cancellation: the order before takes one
// away, the order after adds nothing. A stage that falls to zero keeps its entry.
void LiveOrdersByStage::count(Counts& counts, const Order& order, int by) {
  if (order.cancelled) return;
  const auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) { return entry.first == order.stageId; });
  if (found != counts.end()) {
    found->second += by;
  } else {
    counts.emplace_back(order.stageId, by);
  }
}

LiveOrdersByStage LiveOrdersByStage::over(const List<Order>& orders) {
  auto counts = std::make_shared<Counts>();
  for (const Order& order : orders) count(*counts, order, 1);
  return LiveOrdersByStage(std::move(counts));
}

LiveOrdersByStage LiveOrdersByStage::added(const Order& order) const {
  return order.cancelled ? *this : with(nullptr, &order);
}

// Edits that touch neither stage nor cancellation share the existing table.
LiveOrdersByStage LiveOrdersByStage::replaced(const Order& before, const Order& after) const {
  const bool same = before.cancelled == after.cancelled && before.stageId == after.stageId;
  return same ? *this : with(&before, &after);
}

LiveOrdersByStage LiveOrdersByStage::with(const Order* gone, const Order* come) const {
  auto counts = std::make_shared<Counts>(*counts_);
  if (gone) count(*counts, *gone, -1);
  if (come) count(*counts, *come, 1);
  return LiveOrdersByStage(std::move(counts));
}

int LiveOrdersByStage::in(std::string_view stageId) const {
  for (const auto& [id, live] : *counts_) {
    if (id == stageId) return live;
  }
  return 0;
}

}  // namespace ondaro
