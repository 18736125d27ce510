/*
 * Draws the billing sheet of orders from the kulfi sample and compares the JSON with the texts and
 * flags expected. Each test opens its own Session, applies actions where it needs a later state,
 * and only then calls `billing`, since the sheet is drawn from the state as it stands at that
 * call. Actions carry amounts in paise, while the sheet shows rupees, so 2250000 in an action
 * reads as ₹22,500.
 */
#include <gtest/gtest.h>

#include "format/dates.h"
#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

// The typed amount is a drawing parameter, not part of the state, so no action is needed to try
// one.
Json billing(const Session& session, const std::string& orderId, const std::string& amountText = "") {
  return view(session.state(), "billingSheet", {{"orderId", orderId}, {"amountText", amountText}});
}

TEST(BillingSheetViewTest, BilledOrderWithMoneyDue) {
  Session session("kulfi");
  const Json sheet = billing(session, "o4");
  EXPECT_EQ(sheet["heading"], "Bill MKH/2026-27/041");
  EXPECT_EQ(sheet["stamp"], (Json{{"tone", "due"}, {"text", "Part paid"}}));
  EXPECT_EQ(sheet["meta"], "Hotel Sahyadri Grand · MKH·04 · Net-30");
  // The expected day is worked out from the stored payment, so the test does not depend on where
  // the sample places it.
  const std::string paidOn = dayLabel(session.order("o4").payments[0].at, Timestamp(viewing::kDrawnAt));
  EXPECT_EQ(field(sheet["statement"], "text"),
            (Texts{"Rose kulfi — 240 pcs for the anniversary dinner", "Payment · Bank · " + paidOn}));
  EXPECT_EQ(field(sheet["statement"], "amount"), (Texts{"₹7,200", "− ₹4,000"}));
  EXPECT_EQ(sheet["balance"], "₹3,200");
  EXPECT_EQ(sheet["amountPlaceholder"], "Amount ₹ · balance ₹3,200");
  EXPECT_EQ(sheet["recordLabel"], "Record payment");
  EXPECT_EQ(sheet["primary"], "pay");
  EXPECT_EQ(sheet["fullyReceived"], false);
  EXPECT_EQ(sheet["threadPath"], "/order/o4");
  EXPECT_EQ(sheet["methods"], (Json{"UPI", "Cash", "Bank", "Other"}));
}

TEST(BillingSheetViewTest, UnbilledOrderTakesAdvances) {
  Session session("kulfi");
  const Json sheet = billing(session, "o2");
  EXPECT_EQ(sheet["heading"], "Not yet billed");
  EXPECT_EQ(sheet["stamp"], (Json{{"tone", "mute"}, {"text", "Not billed"}}));
  EXPECT_EQ(sheet["meta"], "Joshi Caterers · MKH·02 · Advance 50%");
  EXPECT_EQ(field(sheet["statement"], "amount"), (Texts{"₹45,000", "− ₹22,500"}));
  // A match at position 0 means the text starts this way; the day that follows is left open.
  EXPECT_EQ(sheet["statement"][1]["text"].get<std::string>().rfind("Advance · UPI · ", 0), 0u);
  EXPECT_EQ(sheet["billed"], false);
  EXPECT_EQ(sheet["billLabel"], "Snapshot ₹45,000 · Mark billed");
  EXPECT_EQ(sheet["amountPlaceholder"], "Amount ₹");
  EXPECT_EQ(sheet["recordLabel"], "Record advance");
  EXPECT_EQ(sheet["primary"], "bill");
}

// Money received before the bill was an advance; from the billing instant on, a payment.
TEST(BillingSheetViewTest, StatementAfterBillingAnOrderWithAnAdvance) {
  Session session("kulfi");
  session.apply(R"({"type": "MARK_BILLED", "orderId": "o2", "billRef": ""})");
  // The ₹22,500 advance and this equal payment cover the ₹45,000, so the balance is nil and the
  // next step is to settle.
  session.apply(R"({"type": "RECORD_PAYMENT", "orderId": "o2", "amountPaise": 2250000, "method": "Cash"})");
  const Json sheet = billing(session, "o2");
  EXPECT_EQ(sheet["heading"], "Bill —");
  EXPECT_EQ(sheet["stamp"], (Json{{"tone", "ok"}, {"text", "Paid"}}));
  ASSERT_EQ(sheet["statement"].size(), 3u);
  EXPECT_EQ(sheet["statement"][1]["text"].get<std::string>().rfind("Advance · UPI", 0), 0u);
  EXPECT_EQ(sheet["statement"][2]["text"].get<std::string>().rfind("Payment · Cash", 0), 0u);
  EXPECT_EQ(sheet["balance"], "₹0");
  EXPECT_EQ(sheet["primary"], "settle");
  EXPECT_EQ(sheet["fullyReceived"], true);
}

TEST(BillingSheetViewTest, ReversedPaymentKeepsItsOwnSign) {
  Session session("kulfi");
  // Sending the billed order back with `reverse` adds a third line that undoes the ₹4,000; its
  // negative amount keeps its minus after the sign that payment lines carry.
  session.apply(
      R"({"type": "MOVE_STAGE", "orderId": "o4", "toStageId": "ready", "reason": "Recount", "paymentsChoice": "reverse"})");
  const Json sheet = billing(session, "o4");
  ASSERT_EQ(sheet["statement"].size(), 3u);
  EXPECT_EQ(sheet["statement"][2]["amount"], "− ₹-4,000");
}

TEST(BillingSheetViewTest, ActionRowByBillingAndBalance) {
  struct Case {
    const char* order;
    const char* action;  // applied first, may be empty
    const char* primary;
    bool fullyReceived;
  };
  const Case cases[] = {
      {"o2", "", "bill", false},
      {"o4", "", "pay", false},
      {"o4", R"({"type": "RECORD_PAYMENT", "orderId": "o4", "amountPaise": 320000, "method": "UPI"})", "settle", true},
      // Overpaid counts as fully received.
      {"o4", R"({"type": "RECORD_PAYMENT", "orderId": "o4", "amountPaise": 500000, "method": "UPI"})", "settle", true},
      // Already in the paid stage: nothing left to settle.
      {"o5", "", "pay", false},
  };
  // A new Session for each case keeps payments from adding up. o4 owes ₹3,200: 320000 paise clears
  // it exactly, 500000 goes over.
  for (const Case& c : cases) {
    Session session("kulfi");
    if (*c.action) session.apply(c.action);
    const Json sheet = billing(session, c.order);
    EXPECT_EQ(sheet["primary"], c.primary) << c.order << " " << c.action;
    EXPECT_EQ(sheet["fullyReceived"], c.fullyReceived) << c.order << " " << c.action;
  }
}

TEST(BillingSheetViewTest, TypedAmountEnablesRecording) {
  Session session("kulfi");
  // Reading stops at the first character that does not fit a number: "1,500" gives 1 rupee, so 100
  // paise, while " 40" skips the space and gives 4000. A negative amount is passed on as typed but
  // cannot be recorded.
  const std::pair<const char*, std::int64_t> cases[] = {
      {"", 0}, {"0", 0}, {"-50", -5000}, {"abc", 0}, {"1500", 150000}, {"1,500", 100}, {"12.5", 1250}, {" 40", 4000},
  };
  for (const auto& [typed, paise] : cases) {
    const Json sheet = billing(session, "o4", typed);
    EXPECT_EQ(sheet["amountPaise"], paise) << '"' << typed << '"';
    EXPECT_EQ(sheet["canRecord"], paise > 0) << '"' << typed << '"';
  }
}

TEST(BillingSheetViewTest, UnknownOrderShowsNothing) {
  Session session("kulfi");
  // Comparing the whole object shows that nothing besides `found` is written.
  EXPECT_EQ(billing(session, "o404"), (Json{{"found", false}}));
}

}  // namespace
}  // namespace ondaro
