#pragma once

#include <cstdint>
#include <vector>

#include "model/app_state.h"

namespace ondaro {

// What the home's screens ask of every order, worked out once per order record: an
// order that did not change between two states is the very same record in both, so
// after an action only the orders it touched are looked at again.
struct OrderFacts {
  bool awaitingReply = false;
  Timestamp lastActivity;  // the last message, else the creation
  std::int64_t dueDay = 0;  // the local calendar day of the due time (localDayNumber)
};

// The facts of each order of the state, by position in its order list.
const std::vector<OrderFacts>& orderFacts(const AppState& state);

}  // namespace ondaro
