#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// A member's home: the orders that involve the member's team, each a card with the
// order's stage and, where the team may act, its next step, and the route of the first
// order, which a wide window opens when the route names none. Params: orderId, the order
// the route names (its card is marked); limit, how many cards to draw from the top.
void memberQueueView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
