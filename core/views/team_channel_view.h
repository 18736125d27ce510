#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// One team's channel apart from its timeline: the header, the composer's placeholder and
// the key that marks the channel seen. The header of a member's own channel (root) is the
// screen's; any other is a top bar. Params: teamId, root.
void teamChannelView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

// The channel's timeline: its messages and the requests of the team's members. Params:
// teamId; limit, the number of the newest entries to draw.
void channelTimelineView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
