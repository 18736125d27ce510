#pragma once

#include <nlohmann/json.hpp>

#include "model/app_state.h"
#include "views/json_writer.h"

namespace ondaro {

// The owner's stage line: one card per stage with its name, who does it, and the
// controls an unlocked stage offers; and where an added stage goes.
void workflowView(JsonWriter& out, const AppState& state, const nlohmann::json& params, Timestamp now);

}  // namespace ondaro
