#pragma once

#include <string_view>

#include "model/app_state.h"
#include "views/json_writer.h"

namespace ondaro {

// One inbox row: the client, the code, when the thread last spoke, the order's title,
// the last message with who wrote it, the stage (or "Cancelled") and the unread count.
void writeOrderRow(JsonWriter& out, const AppState& state, const Order& order, std::string_view openOrderId,
                   Timestamp now);

}  // namespace ondaro
