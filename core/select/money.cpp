#include "select/money.h"

#include <limits>

namespace ondaro {
bool inPeriod(Timestamp t, Timestamp from, Timestamp to) { return t.valid() && from <= t && t < to; }

// A dataset may carry any 64-bit amount; sums saturate instead of overflowing.
Paise plusPaise(Paise a, Paise b) {
  Paise sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<Paise>::max() : std::numeric_limits<Paise>::min();
}

Paise minusPaise(Paise a, Paise b) {
  Paise difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<Paise>::max() : std::numeric_limits<Paise>::min();
}

Paise paidPaise(const Order& order) {
  Paise paid = 0;
  for (const Payment& payment : order.payments) paid = plusPaise(paid, payment.amountPaise);
  return paid;
}

Paise duePaise(const Order& order) {
  const Paise owed = order.billing ? order.billing->billedValuePaise : order.valuePaise;
  return minusPaise(owed, paidPaise(order));
}

PaymentStatus paymentStatus(const Order& order) {
  if (!order.billing) return PaymentStatus::Unbilled;
  if (paidPaise(order) <= 0) return PaymentStatus::Unpaid;
  if (duePaise(order) > 0) return PaymentStatus::Partly;
  return PaymentStatus::Paid;
}

BooksTotals booksTotals(const AppState& state, Timestamp from, Timestamp to) {
  BooksTotals totals;
  for (const Order& order : state.orders) {
    if (order.billing && inPeriod(order.billing->billedAt, from, to)) {
      totals.billedPaise = plusPaise(totals.billedPaise, order.billing->billedValuePaise);
    }
    for (const Payment& payment : order.payments) {
      if (inPeriod(payment.at, from, to)) totals.receivedPaise = plusPaise(totals.receivedPaise, payment.amountPaise);
    }
  }
  for (const Expense& expense : state.expenses) {
    if (inPeriod(expense.at, from, to)) totals.expensesPaise = plusPaise(totals.expensesPaise, expense.amountPaise);
  }
  totals.netPaise = minusPaise(totals.receivedPaise, totals.expensesPaise);
  return totals;
}

}  // namespace ondaro
