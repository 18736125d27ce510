#pragma once

#include <nlohmann/json.hpp>

#include "model/app_state.h"
#include "views/json_writer.h"

namespace ondaro {

// The business the state describes: its name and city.
void businessView(JsonWriter& out, const AppState& state, const nlohmann::json& params, Timestamp now);

}  // namespace ondaro
