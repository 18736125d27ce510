#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "model/app_state.h"

namespace ondaro {

// One inbox row: the client, the code, when the thread last spoke, the order's title,
// the last message with who wrote it, the stage (or "Cancelled") and the unread count.
nlohmann::json orderRow(const AppState& state, const Order& order, std::string_view openOrderId, Timestamp now);

}  // namespace ondaro
