#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The picker's sheet for joining a business on a server with the one-time code its owner
// gave: "Server address", "Invite code" and "Join", which waits for both. Params:
// {"address", "code": as typed; "joining": the host is joining; "refusal": why the host
// or the server would not}.
void joinSheetView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
