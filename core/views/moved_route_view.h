#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// Where the page goes when the server gave this device's new orders other ids: the
// thread of the order the path shows, under its new id, or {"path": null} when the path
// shows none of them. Params: {"path": the route shown; "moved": [{"from", "to"}, …]}.
void movedRouteView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
