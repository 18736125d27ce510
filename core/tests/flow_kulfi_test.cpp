/*
 * Plays three stories of a single order through a Session on the kulfi sample: creation to
 * settlement, pulling a billed order back, and cancelling one that holds money. Actions are
 * applied in turn, some as JSON text and some as built values, and each builds on the state left
 * by the one before, so their order matters. The tests then compare the order's stage and money
 * with what was written to its message thread, to the business log and to the toasts. Refused
 * actions are part of the stories: they leave the orders alone and show up as a toast.
 */
#include <gtest/gtest.h>

#include "reduce_fixture.h"
#include "select/money.h"

namespace ondaro::reducing {
namespace {

// The settlement test spells this title out again inside its CREATE_ORDER text, so the two must be
// changed together.
const std::string kTitle = "Kesar kulfi — 100 pcs";

// Lists author and text from position `from` on; a start at or past the end gives an empty list.
std::vector<std::pair<std::string, std::string>> authoredLines(const Order& order, std::size_t from) {
  std::vector<std::pair<std::string, std::string>> lines;
  for (std::size_t i = from; i < order.messages.size(); ++i) {
    lines.emplace_back(order.messages[i].author, order.messages[i].text);
  }
  return lines;
}

// Log lines carry the order's title in front and thread lines do not: "Moved to Ready" in the
// thread is "Kesar kulfi — 100 pcs — Moved to Ready" in the log.
Texts titled(const Texts& lines) {
  Texts result;
  for (const auto& line : lines) result.push_back(kTitle + " — " + line);
  return result;
}

// A new client's order, taken by the owner, worked by each team in turn, billed,
// paid in two parts and settled.
TEST(KulfiFlowTest, AnOrderFromCreationToSettlement) {
  Session run("kulfi");
  // Marks where this test's own log lines will begin, so that whatever the sample already logged
  // is left out of the comparison.
  const std::size_t logBefore = run.state().log.size();
  run.apply(R"({"type": "CREATE_ORDER", "clientName": "Deshpande Sweets", "title": "Kesar kulfi — 100 pcs",
                "valuePaise": 250000, "due": 1765200000000})");
  const Id id = run.state().orders.front().id;
  // The JSON below has this id written into it, so nothing after this line makes sense if it
  // differs. The new client took number 100 (see clientId further down), which leaves 101 for the
  // order.
  ASSERT_EQ(id, "o101");
  run.apply(R"({"type": "MOVE_STAGE", "orderId": "o101", "toStageId": "confirmed"})");
  // The current viewer is the author of what follows, which is why the next three moves are
  // expected under Suresh's name.
  run.apply(R"({"type": "SET_VIEWER", "id": "m-suresh"})");
  run.apply(R"({"type": "MOVE_STAGE", "orderId": "o101", "toStageId": "making"})");
  run.apply(R"({"type": "MOVE_STAGE", "orderId": "o101", "toStageId": "ready"})");
  run.apply(R"({"type": "MOVE_STAGE", "orderId": "o101", "toStageId": "delivered"})");
  run.apply(R"({"type": "SET_VIEWER", "id": "m-ravi"})");
  // Billing a delivered order also moves it, so no MOVE_STAGE is sent and Ravi gets two thread
  // lines, the move and the bill.
  run.apply(R"({"type": "MARK_BILLED", "orderId": "o101", "billRef": "MKH/2026-27/050"})");
  EXPECT_EQ(paymentStatus(run.order(id)), PaymentStatus::Unpaid);
  run.apply(R"({"type": "SET_VIEWER", "id": "m-anjali"})");
  run.apply(R"({"type": "RECORD_PAYMENT", "orderId": "o101", "amountPaise": 100000, "method": "UPI"})");
  EXPECT_EQ(paymentStatus(run.order(id)), PaymentStatus::Partly);
  // Keeps the state from before the refused settlement alive, so that the orders can be compared
  // after it.
  const StatePtr partPaid = run.ptr();
  run.apply(R"({"type": "SETTLE", "orderId": "o101"})");
  EXPECT_TRUE(run.state().orders.sameAs(partPaid->orders)) << "settling with money due changes no order";
  run.apply(R"({"type": "RECORD_PAYMENT", "orderId": "o101", "amountPaise": 150000, "method": "Cash"})");
  // Paying in full does not move the order; it waits in Billed until it is settled.
  EXPECT_EQ(run.order(id).stageId, "billed");
  EXPECT_EQ(paymentStatus(run.order(id)), PaymentStatus::Paid);
  // Goes through now, because 250000 - 100000 - 150000 leaves nothing due.
  run.apply(R"({"type": "SETTLE", "orderId": "o101"})");

  const Order& order = run.order(id);
  EXPECT_EQ(order.stageId, "paid");
  EXPECT_EQ(order.clientId, "c100");
  EXPECT_EQ(order.billing->billedValuePaise, 250000);
  EXPECT_EQ(duePaise(order), 0);
  using Line = std::pair<std::string, std::string>;
  EXPECT_EQ(authoredLines(order, 0), (std::vector<Line>{{"Meera", "Order created"},
                                                        {"Meera", "Moved to Confirmed"},
                                                        {"Suresh", "Moved to Making"},
                                                        {"Suresh", "Moved to Ready"},
                                                        {"Suresh", "Moved to Delivered"},
                                                        {"Ravi", "Moved to Billed"},
                                                        {"Ravi", "Marked billed — ₹2,500 · ref MKH/2026-27/050"},
                                                        {"Anjali", "Payment recorded — ₹1,000 UPI"},
                                                        {"Anjali", "Payment recorded — ₹1,500 Cash"},
                                                        {"Anjali", "Moved to Paid"}}));
  EXPECT_EQ(textsFrom(run.state().log, logBefore),
            titled({"created for Deshpande Sweets", "Moved to Confirmed", "Moved to Making", "Moved to Ready",
                    "Moved to Delivered", "Moved to Billed", "marked billed ₹2,500", "Payment recorded — ₹1,000 UPI",
                    "Payment recorded — ₹1,500 Cash", "Moved to Paid"}));
  // The recorded payments and the settlement that succeeds add no toast. The last entry comes from
  // the refused one: ₹2,500 less ₹1,000 leaves ₹1,500.
  EXPECT_EQ(textsFrom(run.state().toasts, 0),
            (Texts{"Order MKH·101 created", "Kitchen pinged — " + kTitle + " is ready for them",
                   "Delivery pinged — " + kTitle + " is ready for them",
                   "Accounts pinged — " + kTitle + " is ready for them",
                   "Can't mark paid — ₹1,500 still due. Record the payment first."}));
}

// The owner pulls a billed, part-paid order back to the kitchen twice: first keeping
// the money as advance, then, after billing it again, returning it.
TEST(KulfiFlowTest, PullBackBelowBillingWithKeepThenWithReverse) {
  Session run("kulfi");
  run.apply(CreateOrder{std::nullopt, "Joshi Caterers", kTitle, 250000, Timestamp(kLoadedAt)});
  const Id id = run.state().orders.front().id;
  // Jumps over the stages in between; a move forward need not go one stage at a time.
  run.apply(MoveStage{id, "delivered", std::nullopt, std::nullopt, std::nullopt});
  run.apply(MarkBilled{id, std::nullopt});
  run.apply(RecordPayment{id, 100000, PaymentMethod::UPI, std::nullopt});
  // Copied out now, because pulling the order back removes its billing.
  const Timestamp firstBilling = run.order(id).billing->billedAt;

  const StatePtr beforeRefusal = run.ptr();
  // Names no paymentsChoice while ₹1,000 has been received, so the move is refused.
  run.apply(R"({"type": "MOVE_STAGE", "orderId": "o100", "toStageId": "making", "reason": "short by 20"})");
  EXPECT_TRUE(run.state().orders.sameAs(beforeRefusal->orders));
  EXPECT_EQ(run.state().toasts.back().text, "Confirm what happens to ₹1,000 received first");

  const std::size_t linesBefore = run.order(id).messages.size();
  run.apply(R"({"type": "MOVE_STAGE", "orderId": "o100", "toStageId": "making", "reason": "short by 20", "paymentsChoice": "keep"})");
  EXPECT_FALSE(run.order(id).billing);
  EXPECT_EQ(paymentStatus(run.order(id)), PaymentStatus::Unbilled);
  // The money stays on the order as an advance although the bill is gone, hence Unbilled with
  // 100000 paid.
  EXPECT_EQ(paidPaise(run.order(id)), 100000);
  EXPECT_EQ(textsFrom(run.order(id).messages, linesBefore), Texts{"Moved back to Making — short by 20"});

  run.apply(MoveStage{id, "delivered", std::nullopt, std::nullopt, std::nullopt});
  run.apply(MarkBilled{id, "B-2"});
  // Strictly later, so the session's clock has to move on between the two billings.
  EXPECT_GT(run.order(id).billing->billedAt, firstBilling);
  // No new payment was made: the 100000 kept from the first round counts towards the second bill.
  EXPECT_EQ(paymentStatus(run.order(id)), PaymentStatus::Partly);

  const std::size_t logBefore = run.state().log.size();
  const std::size_t linesBeforeReverse = run.order(id).messages.size();
  run.apply(R"({"type": "MOVE_STAGE", "orderId": "o100", "toStageId": "new", "reason": "redo", "paymentsChoice": "reverse"})");
  const Order& order = run.order(id);
  EXPECT_FALSE(order.billing);
  EXPECT_EQ(paidPaise(order), 0);
  // The return is a new negative payment and not a deletion, so the payments still add up: 100000
  // - 100000 = 0.
  EXPECT_EQ(order.payments.back().amountPaise, -100000);
  EXPECT_EQ(textsFrom(order.messages, linesBeforeReverse),
            (Texts{"Moved back to New — redo", "Payments reversed — ₹1,000 returned"}));
  // The returned money is written to the thread only; the log gets just the move.
  EXPECT_EQ(textsFrom(run.state().log, logBefore), titled({"Moved back to New — redo"}));
}

// Cancelling an order that holds an advance: refused without a choice, then the
// money goes back and the books see it.
TEST(KulfiFlowTest, CancellationWithMoney) {
  Session run("kulfi");
  const Paise receivedBefore = booksTotals(run.state()).receivedPaise;
  run.apply(R"({"type": "CANCEL_ORDER", "orderId": "o2", "reason": "sangeet called off"})");
  EXPECT_EQ(run.state().toasts.back().text, "Confirm what happens to ₹22,500 received first");
  EXPECT_FALSE(run.order("o2").cancelled);

  run.apply(R"({"type": "CANCEL_ORDER", "orderId": "o2", "reason": "sangeet called off", "paymentsChoice": "reverse"})");
  const Order& order = run.order("o2");
  EXPECT_TRUE(order.cancelled);
  // Cancelling sets a flag and leaves the stage as it was.
  EXPECT_EQ(order.stageId, "confirmed");
  EXPECT_EQ(lastTexts(order.messages, 2),
            (Texts{"Order cancelled — sangeet called off", "Payments reversed — ₹22,500 returned"}));
  EXPECT_EQ(run.state().log.back().text, "Kesar kulfi sticks — 1,000 pcs for a sangeet — cancelled · sangeet called off");
  // 2250000 paise are the ₹22,500 named in the refusal.
  EXPECT_EQ(booksTotals(run.state()).receivedPaise, receivedBefore - 2250000);
  EXPECT_EQ(run.state().toasts.size(), 1u) << "a cancellation that goes through adds no toast";
}

}  // namespace
}  // namespace ondaro::reducing
