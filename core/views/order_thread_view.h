#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// One order's thread as the current persona sees it: the top bar, the order card with
// the next step, and whether the composer shows. Params: orderId.
void orderThreadView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

// The thread's timeline, apart from the rest so that a new message leaves the top of
// the thread as it was. Params: orderId; limit, the number of the newest entries to draw.
void orderTimelineView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
