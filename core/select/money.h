#pragma once

#include "model/app_state.h"

namespace ondaro {

struct BooksTotals {
  Paise billedPaise = 0;
  Paise receivedPaise = 0;
  Paise expensesPaise = 0;
  Paise netPaise = 0;
};

// Sums of amounts stop at the ends of the paise range rather than wrap around.
Paise paidPaise(const Order& order);
Paise duePaise(const Order& order);
PaymentStatus paymentStatus(const Order& order);

inline constexpr Timestamp kEndOfTime{8'640'000'000'000'000};

// Money billed, received and spent with from ≤ t < to.
BooksTotals booksTotals(const AppState& state, Timestamp from = Timestamp(0), Timestamp to = kEndOfTime);

}  // namespace ondaro
