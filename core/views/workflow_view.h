#pragma once

#include <nlohmann/json.hpp>

#include "model/app_state.h"

namespace ondaro {

// The owner's stage line: one card per stage with its name, who does it, and the
// controls an unlocked stage offers; and where an added stage goes.
nlohmann::json workflowView(const AppState& state, const nlohmann::json& params, Timestamp now);

}  // namespace ondaro
