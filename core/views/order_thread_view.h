#pragma once

#include <nlohmann/json.hpp>

#include "model/app_state.h"

namespace ondaro {

// One order's thread as the current persona sees it: the top bar, the order card with
// the next step, the timeline and whether the composer shows.
// Params: orderId; limit, the number of the newest timeline entries to draw.
nlohmann::json orderThreadView(const AppState& state, const nlohmann::json& params, Timestamp now);

}  // namespace ondaro
