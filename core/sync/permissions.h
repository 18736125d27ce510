#pragma once

#include <optional>
#include <string>

#include "model/app_state.h"
#include "reduce/actions.h"

namespace ondaro::sync {

// Why the person may not do the action, in the words a toast shows; nothing when they
// may. The same rules the screens apply when they offer an action to a persona.
std::optional<std::string> refusalFor(const AppState& state, const Id& person, const Action& action);

}  // namespace ondaro::sync
