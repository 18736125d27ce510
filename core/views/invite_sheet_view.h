#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The sheet that shows the one-time code the server made for a person of a connected
// business, when it stops working, "Copy" and "Revoke". Params: {"person": the id of the
// person invited; "code": the code, once the host has it; "expires": when it stops
// working, in ms; "copied": the code was just copied; "refusal": why the host made no
// code}.
void inviteSheetView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
