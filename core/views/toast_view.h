#pragma once

#include <nlohmann/json.hpp>

#include "model/app_state.h"
#include "views/json_writer.h"

namespace ondaro {

// The toast at the head of the queue, as the box shows it with its close mark:
// {"text": "Kitchen pinged — … ✕"}, or {"text": null} when the queue is empty.
void toastView(JsonWriter& out, const AppState& state, const nlohmann::json& params, Timestamp now);

}  // namespace ondaro
