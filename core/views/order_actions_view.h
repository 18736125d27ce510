#pragma once

#include <nlohmann/json.hpp>

#include "model/app_state.h"
#include "views/json_writer.h"

namespace ondaro {

// The owner's sheets for moving an order back or cancelling it.
// Params: orderId; targetStageId, the stage of an open reason sheet; reason, as typed.
void orderActionsView(JsonWriter& out, const AppState& state, const nlohmann::json& params, Timestamp now);

}  // namespace ondaro
