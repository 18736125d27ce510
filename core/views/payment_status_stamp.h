#pragma once

#include <nlohmann/json.hpp>

#include "model/app_state.h"

namespace ondaro {

// The stamp that says how far an order is paid: "Not billed", "Awaiting payment",
// "Part paid", "Paid".
nlohmann::json paymentStatusStamp(const Order& order);

}  // namespace ondaro
