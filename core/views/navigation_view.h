#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The navigation entries of the current persona's role, in order, each with its path,
// label, icon, badge text (null when there is nothing to count) and whether it is the
// current page for the path in params: {"path": "/teams/kitchen"}. With {"kept": true}
// (a kept business, not a sample) the owner's entries end with the business screen.
void navigationView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
