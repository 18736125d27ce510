#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The owner's books for the week or month around now: the four totals, spending by
// team, orders with money still out, and the newest entries of the audit log.
// Params: period ("Week" or "Month"); limit, how many money-out rows to carry (all
// when not given).
void booksView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
