#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The owner's broadcast sheet from what is chosen and typed in it. Every team is chosen
// until it is left out. Params: leftOut, the ids of the teams taken out of the choice;
// text.
void broadcastSheetView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

// The notification rules sheet: its events, each with the setting it opens with, and
// the three settings an event can take.
void notificationRulesView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
