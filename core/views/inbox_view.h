#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The owner's orders inbox: the chips, and the rows of one window of the list for the
// chosen chip with the length of the whole list, so a long inbox draws only what is in
// view. Params: chip ("All" when empty), first and count (the window; every row from
// first when count is absent), openId (the order open beside the list).
void inboxView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
