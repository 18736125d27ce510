#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// Which screen a route path shows the current persona, with the order or team it names:
// {"screen": "OwnerHome", "orderId": "o3"}; or, for a path that names no route or a
// route the persona may not use, {"redirect": "/"}. Params: {"path": "/order/o3"}.
void routeView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
