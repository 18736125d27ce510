#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// Which view the team channels screen shows: a member's own channel whatever the route
// names; for the owner, the list beside the selected channel on a wide window, else the
// list or the route's channel alone. Params: teamId, the route's team; wide.
void teamChannelsView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

// The owner's list of teams, one row per team with its channel's last message and unread
// count. Params: selectedTeamId.
void teamListView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
