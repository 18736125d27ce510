#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The new-order sheet from what is typed in it: the client names to suggest, the note
// naming the first stage, and, once the client, the order and the due date are given,
// the action that creates the order (its id from the clock, due at 18:00 local time on
// the chosen day). Params: client, title, value (rupees as typed), due ("YYYY-MM-DD").
void newOrderSheetView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
