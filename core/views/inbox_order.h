#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/app_state.h"

namespace ondaro {

// Positions in the state's order list, as the inbox lists them for a chip: the live
// orders by last activity, newest first (ties keep the list's order), then the
// cancelled ones in list order; only those that pass the chip. Drawn again from a state
// that shares the orders, the workflow and the owner, no order is looked at again.
const std::vector<std::uint32_t>& inboxOrder(const AppState& state, const std::string& chip);

}  // namespace ondaro
