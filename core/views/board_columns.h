#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/app_state.h"

namespace ondaro {

// One column of the order board and the live orders in it, as positions in the state's
// order list, in list order.
struct BoardColumn {
  std::string title;
  std::vector<std::uint32_t> orders;
};

// The board's columns from the workflow: "Incoming" for the first two stages, one per
// stage after them up to the delivered stage, "Billing" for every stage after it.
// Drawn again from a state that shares the orders and the workflow, no order is looked
// at again.
const std::vector<BoardColumn>& boardColumns(const AppState& state);

}  // namespace ondaro
