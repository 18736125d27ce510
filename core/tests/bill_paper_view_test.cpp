/*
 * Checks the printed bill as the `billPaper` view builds it, and the label that offers it on the
 * `billingSheet` view. Most tests open the kulfi sample in a Session, apply actions written as
 * JSON where the sample's own state is not enough, and compare the view's JSON with exact texts. A
 * case the sample does not hold is built from fixtures instead. Dates are expected as labels of
 * the order's own timestamps, so no calendar day is written into the tests.
 */
#include <gtest/gtest.h>

#include "format/dates.h"
#include "select_fixture.h"
#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

Json paper(const AppState& state, const std::string& orderId) { return view(state, "billPaper", {{"orderId", orderId}}); }

Json line(const std::string& text, const std::string& date, const std::string& amount) {
  return {{"text", text}, {"date", date}, {"amount", amount}};
}

// A missing reference is passed in as the dash the paper prints, not as an empty string.
Json facts(const std::string& billRef, Timestamp billedAt, const std::string& code) {
  return Json::array({{{"label", "Bill reference"}, {"value", billRef}},
                      {{"label", "Date billed"}, {"value", paperDateLabel(billedAt)}},
                      {{"label", "Order"}, {"value", code}}});
}

TEST(BillPaperViewTest, PartPaidOrderListsTheBillThePaymentAndTheBalance) {
  Session session("kulfi");
  const Order& order = session.order("o4");
  // The whole object is compared, so an added or dropped field fails here. The balance is 7,200 −
  // 4,000 = 3,200, and `over` is null as nothing was overpaid.
  const Json expected = {
      {"found", true},
      {"business", "Matka Kulfi House"},
      {"city", "Pune"},
      {"heading", "Bill"},
      {"facts", facts("MKH/2026-27/041", order.billing->billedAt, "MKH·04")},
      {"clientLabel", "Billed to"},
      {"client", "Hotel Sahyadri Grand"},
      {"clientPhone", "+91 98220 41735"},
      {"terms", "Net-30"},
      {"lines", Json::array({line("Rose kulfi — 240 pcs for the anniversary dinner", "", "₹7,200"),
                             line("Payment · Bank", paperDateLabel(order.payments[0].at), "− ₹4,000")})},
      {"balance", {{"text", "Balance due"}, {"amount", "₹3,200"}}},
      {"over", nullptr},
      {"footer", "Amounts in Indian rupees."},
      {"fileParts", {{"business", "Matka Kulfi House"}, {"code", "MKH·04"}, {"billRef", "MKH/2026-27/041"}}},
  };
  EXPECT_EQ(paper(session.state(), "o4"), expected);
}

TEST(BillPaperViewTest, FullyPaidOrderIsPaidInFull) {
  Session session("kulfi");
  const Order& order = session.order("o5");
  const Json bill = paper(session.state(), "o5");
  EXPECT_EQ(bill["facts"], facts("MKH/2026-27/036", order.billing->billedAt, "MKH·05"));
  EXPECT_EQ(bill["client"], "Kulkarni Wedding");
  EXPECT_EQ(bill["terms"], "Full advance");
  // Paid at the very instant it was billed: a payment, not an advance.
  EXPECT_EQ(bill["lines"], Json::array({line("Kulfi counter — 1,200 matka kulfis for the reception", "", "₹95,000"),
                                        line("Payment · Bank", paperDateLabel(order.payments[0].at), "− ₹95,000")}));
  EXPECT_EQ(bill["balance"], (Json{{"text", "Paid in full"}, {"amount", "₹0"}}));
  EXPECT_EQ(bill["over"], nullptr);
}

TEST(BillPaperViewTest, OrderBilledAfterAnAdvanceWithoutAReference) {
  Session session("kulfi");
  // o2 has no bill until this action, so the order is looked up after it: `billing` is
  // dereferenced below.
  session.apply(R"({"type": "MARK_BILLED", "orderId": "o2", "billRef": ""})");
  const Order& order = session.order("o2");
  const Json bill = paper(session.state(), "o2");
  EXPECT_EQ(bill["facts"], facts("—", order.billing->billedAt, "MKH·02"));
  EXPECT_EQ(bill["client"], "Joshi Caterers");
  EXPECT_EQ(bill["terms"], "Advance 50%");
  // The payment came before the bill, so it reads Advance, and half of 45,000 leaves 22,500 due.
  EXPECT_EQ(bill["lines"], Json::array({line("Kesar kulfi sticks — 1,000 pcs for a sangeet", "", "₹45,000"),
                                        line("Advance · UPI", paperDateLabel(order.payments[0].at), "− ₹22,500")}));
  EXPECT_EQ(bill["balance"], (Json{{"text", "Balance due"}, {"amount", "₹22,500"}}));
  // The paper shows a dash for the missing reference, but the file name parts keep it empty.
  EXPECT_EQ(bill["fileParts"], (Json{{"business", "Matka Kulfi House"}, {"code", "MKH·02"}, {"billRef", ""}}));
}

TEST(BillPaperViewTest, MoneyOverTheBillIsSaid) {
  Session session("kulfi");
  // 500000 paise is ₹5,000. With the ₹4,000 already paid that makes 9,000 against a bill of 7,200,
  // so 1,800 is over and the balance stops at zero instead of going negative.
  session.apply(R"({"type": "RECORD_PAYMENT", "orderId": "o4", "amountPaise": 500000, "method": "UPI"})");
  const Json bill = paper(session.state(), "o4");
  // Fatal, because indexing a const Json array past its end is undefined.
  ASSERT_EQ(bill["lines"].size(), 3u);
  EXPECT_EQ(bill["lines"][2]["text"], "Payment · UPI");
  EXPECT_EQ(bill["balance"], (Json{{"text", "Paid in full"}, {"amount", "₹0"}}));
  EXPECT_EQ(bill["over"], "₹1,800 received over the billed value");
}

// The client gone from the book and a business without a city leave their places empty,
// and names are carried as typed: the page and the file name take care of them.
TEST(BillPaperViewTest, GoneClientAndNoCity) {
  AppState state = fixture::workflowState();
  state.business.city = "";
  Order order = fixture::billedAt(fixture::order("o9", "billed", 100000), 100000);
  order.title = "<b>Kulfi</b> \u202Eevil";
  order.billing->billRef = "A/B:1";
  state.orders = List<Order>{order};
  const Json bill = paper(state, "o9");
  ASSERT_EQ(bill["found"], true);
  EXPECT_EQ(bill["city"], "");
  EXPECT_EQ(bill["client"], "");
  EXPECT_EQ(bill["clientPhone"], "");
  // The terms are null when there is no client, unlike the name and phone, which are empty
  // strings.
  EXPECT_EQ(bill["terms"], nullptr);
  EXPECT_EQ(bill["lines"][0]["text"], "<b>Kulfi</b> \u202Eevil");
  EXPECT_EQ(bill["fileParts"]["billRef"], "A/B:1");
}

TEST(BillPaperViewTest, NothingForAnUnbilledOrUnknownOrder) {
  Session session("kulfi");
  // Three orders not billed yet, an id no order has, and an empty id; the answer is `found` alone.
  for (const char* id : {"o1", "o2", "o8", "o404", ""}) {
    EXPECT_EQ(paper(session.state(), id), (Json{{"found", false}})) << id;
  }
}

TEST(BillPaperViewTest, ACancelledBilledOrderStillHasItsBill) {
  Session session("kulfi");
  session.apply(R"({"type": "CANCEL_ORDER", "orderId": "o4", "reason": "Hotel closed", "paymentsChoice": "keep"})");
  // Guards against the action being refused, which would leave the order billed and the checks
  // below passing for nothing.
  ASSERT_TRUE(session.order("o4").cancelled);
  EXPECT_EQ(paper(session.state(), "o4")["found"], true);
  EXPECT_EQ(view(session.state(), "billingSheet", {{"orderId", "o4"}})["billPdf"], "Bill as PDF");
}

TEST(BillPaperViewTest, TheBillingSheetOffersThePdfOnceBilled) {
  Session session("kulfi");
  const std::pair<const char*, Json> cases[] = {{"o1", nullptr}, {"o2", nullptr}, {"o4", "Bill as PDF"}, {"o5", "Bill as PDF"}};
  for (const auto& [id, label] : cases) {
    EXPECT_EQ(view(session.state(), "billingSheet", {{"orderId", id}})["billPdf"], label) << id;
  }
}

}  // namespace
}  // namespace ondaro
