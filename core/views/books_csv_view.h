#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The texts of the books' three CSV files for the days from one date to another, both
// included. Params: from, to ("2027-01-01"); nothing is written for a date that is
// missing or not real, or a range that ends before it starts.
void booksCsvView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
