/*
 * Sorts the uncancelled orders into board columns by the position of their stage in the workflow,
 * and keeps the last result together with the lists it came from.
 */
#include "views/board_columns.h"

#include <unordered_map>

#include "select/stages.h"
#include "select/last_result.h"

namespace ondaro {
namespace {

// Holds the state the columns are worked out from. If columnsOf came to read more, that would have
// to join the key, or an outdated board would be returned.
struct ColumnsKey {
  List<Order> orders;
  List<Stage> stages;
  bool operator==(const ColumnsKey& other) const {
    return orders.sameAs(other.orders) && stages.sameAs(other.stages);
  }
};

std::vector<BoardColumn> columnsOf(const AppState& state) {
  const Stage* deliveredStage = stageWithLock(state, StageLock::Delivered);
  const std::size_t stageCount = state.stages.size();
  // Without a delivered stage every stage from the third has a column of its own.
  const std::size_t delivered =
      deliveredStage ? static_cast<std::size_t>(stageIndex(state, deliveredStage->id)) : stageCount - 1;

  std::vector<BoardColumn> columns{{"Incoming", {}}};
  // With five stages and the delivered one at index 3, stages 2 and 3 get columns 1 and 2, and
  // stage 4 goes to Billing, column 3. With no stages stageCount - 1 wraps to a huge number, and i
  // < stageCount ends the loop.
  for (std::size_t i = 2; i <= delivered && i < stageCount; ++i) columns.push_back({state.stages[i].name, {}});
  columns.push_back({"Billing", {}});
  const std::size_t billing = columns.size() - 1;

  std::unordered_map<std::string, std::size_t> columnOfStage;
  for (std::size_t i = 0; i < stageCount; ++i) {
    const std::size_t column = i < 2 ? 0 : i <= delivered ? i - 1 : billing;
    columnOfStage.emplace(state.stages[i].id, column);
  }

  for (std::uint32_t position = 0; position < state.orders.size(); ++position) {
    const Order& order = state.orders[position];
    if (order.cancelled) continue;
    // An order whose stage is not in the workflow appears in no column.
    const auto column = columnOfStage.find(order.stageId);
    if (column != columnOfStage.end()) columns[column->second].orders.push_back(position);
  }
  return columns;
}

}  // namespace

const std::vector<BoardColumn>& boardColumns(const AppState& state) {
  static LastResult<ColumnsKey, std::vector<BoardColumn>> last;
  return last.get(ColumnsKey{state.orders.records(), state.stages}, [&] { return columnsOf(state); });
}

}  // namespace ondaro
