#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The owner's business screen: the business's name, city and the owner's name, each
// with the action its field sends; the teams with what they hold and whether they can
// go; and the people by team, each with their role line, whether they joined, and the
// teams they can move to. Members are sent away by the route, as on every owner screen.
// Params: {"canMoveFiles": whether the window can save a file through the desktop's
// dialog, which offers "Export business…" with the name to save it under; "exported":
// the last export was saved; "exportFailure": why the last export was not saved;
// "connected": the business is connected to a server, which offers each person
// "Invite" and each who has joined "Sign out"}.
void businessSettingsView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
