#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The owner home's frame: its four modes with their titles, the current one read from
// what the page remembered (the inbox for anything that is not a mode's key), and the
// texts of the header's buttons and of the empty detail pane. Params: mode.
void ownerHomeView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
