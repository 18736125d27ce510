#pragma once

#include <optional>

#include "model/app_state.h"

namespace ondaro::sync {

// Whether two states share the same business: every shared collection, the business,
// the dataset as loaded and the log the same objects. A reducer that changes nothing
// shared hands them on untouched, so this is a few pointer comparisons.
bool sameShared(const AppState& before, const AppState& after);

// The state with the parts that belong to one device (the viewer, toasts, seen marks)
// as a state no device has touched: the owner viewing, no toasts, nothing seen.
AppState withoutDeviceParts(AppState state);

// The id of the order an action created, going from `before` to `after`.
std::optional<Id> createdOrderId(const AppState& before, const AppState& after);

}  // namespace ondaro::sync
