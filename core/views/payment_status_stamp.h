#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/tree_bridge.h"

namespace ondaro {

// The stamp that says how far an order is paid: "Not billed", "Awaiting payment",
// "Part paid", "Paid".
void writePaymentStatusStamp(JsonWriter& out, const Order& order);
inline nlohmann::json paymentStatusStamp(const Order& order) {
  return treeOf([&](JsonWriter& out) { writePaymentStatusStamp(out, order); });
}

}  // namespace ondaro
