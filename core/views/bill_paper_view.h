#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The bill of a billed order as it is printed and sent to the client: who bills whom,
// the bill's reference and date, what was billed, every advance and payment against it,
// and what is left to pay; with the parts the bill's file is named from. Params: orderId.
void billPaperView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
