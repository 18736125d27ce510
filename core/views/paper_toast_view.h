#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The notice after a bill or the books were written to a file, or could not be.
// Params: kind ("bill" or "books"); file, the bill's file name; files, how many files
// the books took; folder, the name of the folder they went to; problem, why nothing
// was saved.
void paperToastView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
