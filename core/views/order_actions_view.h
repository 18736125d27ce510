#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The owner's sheets for moving an order back or cancelling it.
// Params: orderId; targetStageId, the stage of an open reason sheet; reason, as typed.
void orderActionsView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
