#pragma once

#include "model/app_state.h"

namespace ondaro {

struct BooksTotals {
  Paise billedPaise = 0;
  Paise receivedPaise = 0;
  Paise expensesPaise = 0;
  Paise netPaise = 0;
};

// A difference of amounts stops at the ends of the paise range rather than wrap around.
Paise minusPaise(Paise a, Paise b);

// A running sum of amounts that is exact however they add up and stops at the ends of
// the paise range only when read. Stopping at every step instead would let the
// reversal of money that once went past the end take the sum below what was received.
class PaiseSum {
 public:
  void add(Paise amount);
  void add(const PaiseSum& other);
  void subtract(const PaiseSum& other);
  Paise value() const;

 private:
  Paise wrapped_ = 0;  // the sum modulo 2^64
  int turns_ = 0;      // how many times it went past either end, upwards counting positive
};
Paise paidPaise(const Order& order);
Paise duePaise(const Order& order);
PaymentStatus paymentStatus(const Order& order);

// Whether from ≤ t < to; an instant that could not be read lies in no period.
bool inPeriod(Timestamp t, Timestamp from, Timestamp to);

inline constexpr Timestamp kEndOfTime{8'640'000'000'000'000};

// What one order brings to the books of from ≤ t < to: `billed(order)` when it was billed
// then, cancelled or not, and `paid(payment)` for each payment recorded then, reversal
// entries included. The totals, the books screen and the exported books all count so.
template <class Billed, class Paid>
void inTheBooks(const Order& order, Timestamp from, Timestamp to, Billed billed, Paid paid) {
  if (order.billing && inPeriod(order.billing->billedAt, from, to)) billed(order);
  for (const Payment& payment : order.payments) {
    if (inPeriod(payment.at, from, to)) paid(payment);
  }
}

// Money billed, received and spent with from ≤ t < to.
BooksTotals booksTotals(const AppState& state, Timestamp from = Timestamp(0), Timestamp to = kEndOfTime);

// The totals of those sums, the net being what was received less what was spent.
BooksTotals booksTotalsOf(const PaiseSum& billed, const PaiseSum& received, const PaiseSum& spent);

}  // namespace ondaro
