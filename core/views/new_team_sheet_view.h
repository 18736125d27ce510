#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The sheet that adds a team, from what is typed and picked in it: the palette with the
// chosen colour marked (until one is picked, the colour the typed name gives), the tile
// the team will have, why the name cannot be taken, and the action that adds the team
// once it can. Params: name, colour ("indigo", "clay", "sage", "stone", "charcoal").
void newTeamSheetView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
