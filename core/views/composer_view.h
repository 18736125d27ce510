#pragma once

#include <nlohmann/json.hpp>

#include "model/app_state.h"

namespace ondaro {

// Whether a composer may send what is typed in it. Params: text.
nlohmann::json composerView(const AppState& state, const nlohmann::json& params, Timestamp now);

}  // namespace ondaro
