#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"

namespace ondaro {

// The button that moves an order on for the current persona: its label, and either the
// move it sends or that it opens the billing sheet. Null when the persona has no such step.
void writeNextStepButton(JsonWriter& out, const AppState& state, const Order& order);

}  // namespace ondaro
