#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The businesses the picker offers, the current one marked: the two samples and, when
// the page was opened on another dataset, that one as a third row.
// Params: {"current": the dataset key the page was opened with; empty means kulfi}.
void businessPickerView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
