/*
 * Works out what an order has paid and still owes, and the totals of the books for a period.
 * Amounts are gathered in PaiseSum, which lets the 64-bit sum wrap and counts the turns, and is
 * cut to the paise range only when read. The net is taken from the sums before that cut, so it
 * does not inherit their rounding to the ends.
 */
#include "select/money.h"

#include <limits>

namespace ondaro {
bool inPeriod(Timestamp t, Timestamp from, Timestamp to) { return t.valid() && from <= t && t < to; }

// A dataset may carry any 64-bit amount; sums saturate instead of overflowing.
Paise minusPaise(Paise a, Paise b) {
  Paise difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  // Only a negative `b` can push the difference past the top: max - (-1) gives max, and min - 1
  // gives min.
  return b < 0 ? std::numeric_limits<Paise>::max() : std::numeric_limits<Paise>::min();
}

void PaiseSum::add(Paise amount) {
  // The builtin stores the wrapped result even when it overflows. Max plus 1 is stored as min with
  // `turns_` at 1; adding -1 then wraps back to max and returns `turns_` to 0.
  if (__builtin_add_overflow(wrapped_, amount, &wrapped_)) turns_ += amount > 0 ? 1 : -1;
}

void PaiseSum::add(const PaiseSum& other) {
  add(other.wrapped_);
  turns_ += other.turns_;
}

void PaiseSum::subtract(const PaiseSum& other) {
  if (__builtin_sub_overflow(wrapped_, other.wrapped_, &wrapped_)) turns_ += other.wrapped_ < 0 ? 1 : -1;
  turns_ -= other.turns_;
}

// The exact sum is wrapped_ + turns_ * 2^64, outside the range whenever turns_ is not 0.
Paise PaiseSum::value() const {
  if (turns_ > 0) return std::numeric_limits<Paise>::max();
  if (turns_ < 0) return std::numeric_limits<Paise>::min();
  return wrapped_;
}

Paise paidPaise(const Order& order) {
  PaiseSum paid;
  for (const Payment& payment : order.payments) paid.add(payment.amountPaise);
  return paid.value();
}

Paise duePaise(const Order& order) {
  const Paise owed = order.billing ? order.billing->billedValuePaise : order.valuePaise;
  // More paid than owed gives a negative due: 700 paid on a bill of 500 leaves -200.
  return minusPaise(owed, paidPaise(order));
}

PaymentStatus paymentStatus(const Order& order) {
  if (!order.billing) return PaymentStatus::Unbilled;
  // Payments that were fully reversed sum to 0, so the order counts as unpaid again.
  if (paidPaise(order) <= 0) return PaymentStatus::Unpaid;
  if (duePaise(order) > 0) return PaymentStatus::Partly;
  return PaymentStatus::Paid;
}

BooksTotals booksTotals(const AppState& state, Timestamp from, Timestamp to) {
  PaiseSum billed, received, spent;
  for (const Order& order : state.orders) {
    inTheBooks(
        order, from, to, [&](const Order& bill) { billed.add(bill.billing->billedValuePaise); },
        [&](const Payment& payment) { received.add(payment.amountPaise); });
  }
  for (const Expense& expense : state.expenses) {
    if (inPeriod(expense.at, from, to)) spent.add(expense.amountPaise);
  }
  return booksTotalsOf(billed, received, spent);
}

BooksTotals booksTotalsOf(const PaiseSum& billed, const PaiseSum& received, const PaiseSum& spent) {
  PaiseSum net = received;
  net.subtract(spent);
  return {billed.value(), received.value(), spent.value(), net.value()};
}

}  // namespace ondaro
