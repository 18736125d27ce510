#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"

namespace ondaro {

// The stamp that says how far an order is paid: "Not billed", "Awaiting payment",
// "Part paid", "Paid".
void writePaymentStatusStamp(JsonWriter& out, const Order& order);

}  // namespace ondaro
