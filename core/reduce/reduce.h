#pragma once

#include <memory>

#include "model/app_state.h"
#include "model/context.h"
#include "reduce/actions.h"

namespace ondaro {

using StatePtr = std::shared_ptr<const AppState>;

// The next state after an action: a new state sharing everything the action left
// alone, or the very same state when nothing changes.
StatePtr reduce(const StatePtr& state, const Action& action, Context& ctx);

}  // namespace ondaro
