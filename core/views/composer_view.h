#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// Whether a composer may send what is typed in it. Params: text.
void composerView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
