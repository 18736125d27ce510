#pragma once

#include <nlohmann/json.hpp>

#include "model/app_state.h"

namespace ondaro {

// The owner's book of clients, in list order, each with its live orders' chips.
// Params: limit, how many client rows to carry (all when not given).
nlohmann::json clientsView(const AppState& state, const nlohmann::json& params, Timestamp now);

}  // namespace ondaro
