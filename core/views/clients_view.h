#pragma once

#include <nlohmann/json.hpp>

#include "model/app_state.h"
#include "views/json_writer.h"

namespace ondaro {

// The owner's book of clients, in list order, each with its live orders' chips.
// Params: limit, how many client rows to carry (all when not given).
void clientsView(JsonWriter& out, const AppState& state, const nlohmann::json& params, Timestamp now);

}  // namespace ondaro
