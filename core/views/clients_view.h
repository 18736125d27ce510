#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The owner's book of clients, in list order, each with its live orders' chips.
// Params: limit, how many client rows to carry (all when not given).
void clientsView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
