#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The business screen's part on other devices, for the owner of a kept business: before
// it is connected, the server address field and "Connect" with the host's refusal in
// place; once connected, "Connected to <address>" and what became of the last revoke.
// Nothing is offered (connect and connected both null) on a sample or to a member.
// Params: {"kept": a kept business is open; "connectedTo": the server's address once
// connected; "address": the address typed; "connecting": the host is connecting it;
// "refusal": why the host did not connect it; "revoked": the id of the person just
// signed out; "revokeFailure": why the host did not sign them out}.
void syncConnectView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
