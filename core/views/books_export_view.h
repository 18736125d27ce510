#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The sheet that exports the books for a range of days: the two dates (this month
// unless others are typed), what is wrong with them, and what the files will hold.
// Params: fromText, toText, what the date inputs hold ("2027-01-01" or "").
void booksExportView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
