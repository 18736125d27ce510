#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The persona switcher: its label, the current viewer id and the personas on offer
// (the owner, then every member who has joined), each as {"id", "text"}. On a device
// signed in to a server, who is signed in ({"name", "team"}) and no one to switch to.
// Params: kept, true in a kept business; signedIn, the id of the person signed in.
void switcherView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
