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
Paise plusPaise(Paise a, Paise b);
Paise minusPaise(Paise a, Paise b);
Paise paidPaise(const Order& order);
Paise duePaise(const Order& order);
PaymentStatus paymentStatus(const Order& order);

// Whether from ≤ t < to; an instant that could not be read lies in no period.
bool inPeriod(Timestamp t, Timestamp from, Timestamp to);

inline constexpr Timestamp kEndOfTime{8'640'000'000'000'000};

// Money billed, received and spent with from ≤ t < to.
BooksTotals booksTotals(const AppState& state, Timestamp from = Timestamp(0), Timestamp to = kEndOfTime);

}  // namespace ondaro
