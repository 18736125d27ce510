#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The today digest: what waits for the owner, most urgent first, in four sections
// (threads to answer, requests to decide, orders due today or overdue, work to bill),
// with the day taken from the clock at each draw. A long digest is drawn from the top:
// Params: limit, the number of rows to draw over all sections (kDigestRows when absent);
// a section cut short, and those after it, come as the page grows the limit.
void todayDigestView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

inline constexpr std::size_t kDigestRows = 60;

}  // namespace ondaro
