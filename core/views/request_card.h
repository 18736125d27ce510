#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"

namespace ondaro {

// One request's card as the current persona sees it. The compact form, shown inside an
// order's thread or a team's channel, leaves out the order's code.
void writeRequestCard(JsonWriter& out, const AppState& state, const Request& request, bool compact);

}  // namespace ondaro
