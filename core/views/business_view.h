#pragma once

#include <nlohmann/json.hpp>

#include "model/app_state.h"

namespace ondaro {

// The business the state describes: its name and city.
nlohmann::json businessView(const AppState& state, const nlohmann::json& params, Timestamp now);

}  // namespace ondaro
