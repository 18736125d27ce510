#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The shell's quiet line for a business connected to a server: whether this device is
// connected, and how many of its changes the server has not confirmed yet —
// {"text": "Offline · 3 changes waiting", "tone": "off", "detail": the host's reason or
// null}; "Signed out — <why>" once the server has ended the session; {"text": null} for
// a business that is not connected. Params: connection, the host's word on the
// connection ("connecting", "connected" or "offline"); reason, what the host said with
// it; waiting, the changes not yet confirmed.
void syncStatusView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
