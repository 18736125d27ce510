#pragma once

#include <nlohmann/json.hpp>

#include "model/app_state.h"
#include "views/json_writer.h"

namespace ondaro {

// Which screen a route path shows the current persona, with the order or team it names:
// {"screen": "OwnerHome", "orderId": "o3"}; or, for a path that names no route or a
// route the persona may not use, {"redirect": "/"}. Params: {"path": "/order/o3"}.
void routeView(JsonWriter& out, const AppState& state, const nlohmann::json& params, Timestamp now);

}  // namespace ondaro
