#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The sheet that invites a person into a team, from what is typed in it: the teams to
// choose from with the chosen one marked (the first team until one is chosen), why the
// name cannot be taken, and the action that adds the person as invited once it can.
// Params: name, role, teamId.
void newPersonSheetView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
