#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The requests screen: every request for the owner, a member's own for a member.
void requestsView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

// The member's sheet for filing a request, from what is typed in it.
// Params: text, rupees (the cost as typed), urgent, orderId (the chosen order).
void requestSheetView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
