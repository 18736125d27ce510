#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The line a kept business shows while the host has not kept what was done:
// {"text": "Changes are not being saved: …"}, or {"text": null} while all is kept.
// Params: failure, the host's word on the batch it could not keep (absent or empty
// while all is kept).
void keptStatusView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
