#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The toast at the head of the queue, as the box shows it with its close mark:
// {"text": "Kitchen pinged — … ✕"}, or {"text": null} when the queue is empty.
void toastView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
