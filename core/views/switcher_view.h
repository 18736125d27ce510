#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The persona switcher: its label, the current viewer id and the personas on offer
// (the owner, then every member who has joined), each as {"id", "text"}. Params: kept,
// true in a kept business.
void switcherView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
