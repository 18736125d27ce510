#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "model/list.h"
#include "model/records.h"

namespace ondaro {

// How many orders that are not cancelled stand in each stage, kept as orders are added
// and changed, so that asking whether a stage holds any needs no pass over the orders.
class LiveOrdersByStage {
 public:
  LiveOrdersByStage() = default;
  static LiveOrdersByStage over(const List<Order>& orders);
  LiveOrdersByStage added(const Order& order) const;
  LiveOrdersByStage replaced(const Order& before, const Order& after) const;

  int in(std::string_view stageId) const;

 private:
  using Counts = std::vector<std::pair<Id, int>>;  // a business has a handful of stages
  explicit LiveOrdersByStage(std::shared_ptr<const Counts> counts) : counts_(std::move(counts)) {}
  static void count(Counts& counts, const Order& order, int by);
  // With one order's part taken away and another's added; either may be absent.
  LiveOrdersByStage with(const Order* gone, const Order* come) const;

  std::shared_ptr<const Counts> counts_ = std::make_shared<const Counts>();
};

}  // namespace ondaro
