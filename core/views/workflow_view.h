#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The owner's stage line: one card per stage with its name, who does it, and the
// controls an unlocked stage offers; and where an added stage goes.
void workflowView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
