#pragma once

#include <string>

#include "model/records.h"

namespace ondaro {

// Money received before the order was billed was an advance; from the billing instant
// on, it is a payment: "Advance" or "Payment".
const char* paymentKind(const Order& order, const Payment& payment);

// A payment as a statement takes it off the bill: "− ₹4,000".
std::string paymentAmountText(Paise amountPaise);

}  // namespace ondaro
