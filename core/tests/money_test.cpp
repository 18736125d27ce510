/*
 * Checks the money arithmetic in paise at two levels: one order (paidPaise, duePaise,
 * paymentStatus) and the books of a whole state over a period (booksTotals). Orders are built from
 * the inside out: order gives a quoted value, billedAt adds a bill and withPayments adds receipts,
 * so the same chain reaches each payment state. The books tests share booksState, whose instants
 * sit on and around 1000 and 2000 ms, and then vary only the bounds. Amounts at the ends of the
 * 64-bit range check that sums are clamped once at the end and not at each step.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "select/money.h"
#include "select_fixture.h"

namespace ondaro {
namespace {

using fixture::billedAt;
using fixture::order;
using fixture::withPayments;

// The range is lopsided: -kMax can be represented, and the least value lies one below it.
constexpr Paise kMax = std::numeric_limits<Paise>::max();

// Until there is a bill, the due amount follows the quoted value and the status stays Unbilled,
// even when the advance covers everything. Once billed, only the billed amount counts: quoted
// 1500, billed 1000, paid 400 leaves 600 due, not 1100. Unpaid goes with a payment sum of zero, so
// a reversed receipt and a bill of nothing both end there.
TEST(PaymentStatusTest, StatusDueAndPaidFollowTheBilledSnapshot) {
  const struct {
    const char* what;
    Order order;
    Paise paid;
    Paise due;
    PaymentStatus status;
  } cases[] = {
      {"not billed, nothing paid", order("o1", "new", 1500), 0, 1500, PaymentStatus::Unbilled},
      {"not billed, paid in full in advance", withPayments(order("o1", "new", 1500), {500, 1000}), 1500, 0,
       PaymentStatus::Unbilled},
      {"billed below the quoted value", billedAt(order("o1", "billed", 1500), 1000), 0, 1000, PaymentStatus::Unpaid},
      {"billed, part paid", withPayments(billedAt(order("o1", "billed", 1500), 1000), {400}), 400, 600,
       PaymentStatus::Partly},
      {"billed, paid exactly", withPayments(billedAt(order("o1", "billed", 1500), 1000), {400, 600}), 1000, 0,
       PaymentStatus::Paid},
      {"billed, overpaid", withPayments(billedAt(order("o1", "billed", 1000), 1000), {1200}), 1200, -200,
       PaymentStatus::Paid},
      {"billed, all money reversed", withPayments(billedAt(order("o1", "billed", 1000), 1000), {500, -500}), 0, 1000,
       PaymentStatus::Unpaid},
      {"billed at nothing", billedAt(order("o1", "billed", 0), 0), 0, 0, PaymentStatus::Unpaid},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(paidPaise(c.order), c.paid) << c.what;
    EXPECT_EQ(duePaise(c.order), c.due) << c.what;
    EXPECT_EQ(paymentStatus(c.order), c.status) << c.what;
  }
}

TEST(PaymentStatusTest, AbsurdAmountsSaturateInsteadOfWrapping) {
  // The fixture name is qualified because the variable being declared is already in scope in its
  // own initializer and hides the function.
  const Order order = withPayments(billedAt(fixture::order("o1", "billed"), -kMax), {kMax, kMax});
  EXPECT_EQ(paidPaise(order), kMax);
  // The exact result is below -kMax by at least another kMax, outside the range, so it is held at
  // the least value.
  EXPECT_EQ(duePaise(order), std::numeric_limits<Paise>::min());
  EXPECT_EQ(paymentStatus(order), PaymentStatus::Paid);
}

// A dataset may carry any 64-bit amount. Money that went past the end of the range
// and was then reversed must count exactly, not from wherever the sum stopped.
TEST(PaymentStatusTest, MoneyPastTheEndOfTheRangeIsCountedExactlyWhenReversed) {
  constexpr Paise kLeast = std::numeric_limits<Paise>::min();
  // Clamping after each payment would fail here: kMax + kMax held at kMax, less kMax, would give 0
  // where kMax is expected. The last case steps one below the range and back, where clamping early
  // would end one too high.
  const struct {
    const char* what;
    std::vector<Paise> payments;
    Paise paid;
  } cases[] = {
      {"past the end", {kMax, kMax}, kMax},
      {"past the end and back", {kMax, kMax, -kMax}, kMax},
      {"past the end and all reversed", {kMax, kMax, -kMax, -kMax}, 0},
      {"past the lower end and back", {-kMax, -kMax, kMax, kMax}, 0},
      {"the least amount there is", {kLeast, -1, 1}, kLeast},
  };
  for (const auto& c : cases) {
    const Order order = withPayments(billedAt(fixture::order("o1", "billed"), 0), c.payments);
    EXPECT_EQ(paidPaise(order), c.paid) << c.what;
  }
}

Payment paymentAt(Paise amount, std::int64_t ms) {
  return Payment{amount, PaymentMethod::Cash, Timestamp(ms), "Meera", std::nullopt};
}

// Replaces the orders and expenses of the fixture state, so every figure in the totals can be
// added up from the lines below.
AppState booksState() {
  AppState state = fixture::workflowState();
  Order billedInPeriod = billedAt(order("o1", "billed"), 10'000);
  billedInPeriod.billing->billedAt = Timestamp(1000);
  // The first payment falls on the start instant and the second on the last millisecond before
  // 2000; the third takes back the first.
  billedInPeriod.payments = List<Payment>{paymentAt(300, 1000), paymentAt(700, 1999), paymentAt(-300, 1500)};
  Order cancelled = billedAt(order("o2", "billed"), 5000);
  cancelled.cancelled = true;
  cancelled.billing->billedAt = Timestamp(2000);  // exactly at the end: outside
  cancelled.payments = List<Payment>{paymentAt(50, 1200), paymentAt(4000, 2000)};
  Order unreadable = billedAt(order("o3", "billed"), 999);
  // An invalid instant belongs to no period, so the 999 billed and 999 received here must stay out
  // of all totals, even without bounds.
  unreadable.billing->billedAt = Timestamp::invalid();
  unreadable.payments = List<Payment>{Payment{999, PaymentMethod::UPI, Timestamp::invalid(), "Meera", std::nullopt}};
  // The last order has a quoted value but no bill, so its 80'000 must not show up as billed.
  state.orders = List<Order>{billedInPeriod, cancelled, unreadable, order("o4", "new", 80'000)};
  // One expense at the start instant, one a millisecond before it and one exactly at the end: only
  // the 200 is inside 1000 to 2000.
  state.expenses = List<Expense>{{"e1", "Milk", 200, Timestamp(1000), std::nullopt},
                                 {"e2", "Ice", 90, Timestamp(999), "kitchen"},
                                 {"e3", "Cups", 60, Timestamp(2000), std::nullopt}};
  return state;
}

TEST(BooksTotalsTest, CountsFromTheStartUpToButNotIncludingTheEnd) {
  const BooksTotals totals = booksTotals(booksState(), Timestamp(1000), Timestamp(2000));
  EXPECT_EQ(totals.billedPaise, 10'000);
  EXPECT_EQ(totals.receivedPaise, 300 + 700 - 300 + 50) << "cancelled orders count, reversals subtract";
  EXPECT_EQ(totals.expensesPaise, 200);
  EXPECT_EQ(totals.netPaise, 750 - 200);
}

TEST(BooksTotalsTest, WithoutBoundsCountsAllTimeButNoUnreadableInstant) {
  // Billed is 10'000 + 5000, received is 700 + 50 + 4000, expenses are 200 + 90 + 60, and net is
  // 4750 - 350.
  const BooksTotals totals = booksTotals(booksState());
  EXPECT_EQ(totals.billedPaise, 15'000);
  EXPECT_EQ(totals.receivedPaise, 4750);
  EXPECT_EQ(totals.expensesPaise, 350);
  EXPECT_EQ(totals.netPaise, 4400);
}

TEST(BooksTotalsTest, TotalsPastTheEndOfTheRangeAreExact) {
  AppState state = booksState();
  Order huge = billedAt(order("o5", "billed"), kMax);
  huge.billing->billedAt = Timestamp(1000);
  huge.payments = List<Payment>{paymentAt(kMax, 1000), paymentAt(kMax, 1000), paymentAt(-kMax, 1000)};
  // The same order twice makes the exact sums 2 × kMax billed and 2 × kMax received. Net is
  // clamped from those exact sums too.
  state.orders = List<Order>{huge, huge};
  state.expenses = List<Expense>{{"e1", "Milk", kMax, Timestamp(1000), std::nullopt},
                                 {"e2", "Refund", -kMax, Timestamp(1000), std::nullopt}};
  const BooksTotals totals = booksTotals(state);
  EXPECT_EQ(totals.billedPaise, kMax) << "two bills of the largest amount";
  EXPECT_EQ(totals.receivedPaise, kMax) << "twice the largest amount, received twice over and once returned";
  EXPECT_EQ(totals.expensesPaise, 0) << "an expense and its refund";
  EXPECT_EQ(totals.netPaise, kMax);
}

// With start equal to end nothing qualifies, not even the bill, payment and expense stamped
// exactly 2000, because the end is exclusive.
TEST(BooksTotalsTest, AnEmptyPeriodCountsNothing) {
  const BooksTotals totals = booksTotals(booksState(), Timestamp(2000), Timestamp(2000));
  EXPECT_EQ(totals.billedPaise, 0);
  EXPECT_EQ(totals.receivedPaise, 0);
  EXPECT_EQ(totals.expensesPaise, 0);
  EXPECT_EQ(totals.netPaise, 0);
}

}  // namespace
}  // namespace ondaro
