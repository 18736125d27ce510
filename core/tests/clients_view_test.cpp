/*
 * Checks the clients list: the line of terms and phone, and the chips that name each client's live
 * orders. The tests change a session or its dataset and draw the view again, reading rows by
 * position, since rows follow the order of the clients in the state. The last test compares the
 * chips with a plain scan over all orders after many additions and cancellations.
 */
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

Json clients(const AppState& state, const Json& params = Json::object()) { return view(state, "clients", params); }

Texts chipTexts(const Json& row) { return field(row["chips"], "text"); }

TEST(ClientsViewTest, KulfiBookOfRecord) {
  Session session("kulfi");
  const Json model = clients(session.state());
  const Json& rows = model["rows"];
  EXPECT_EQ(field(rows, "name"), (Texts{"Hotel Sahyadri Grand", "Joshi Caterers", "PMC Staff Canteen", "Kulkarni Wedding"}));
  EXPECT_EQ(rows[0]["meta"], "Net-30 · +91 98220 41735");
  EXPECT_EQ(chipTexts(rows[0]), (Texts{"MKH·01 · Making", "MKH·04 · Billed", "MKH·08 · Delivered"}));
  EXPECT_EQ(rows[0]["chips"][1]["path"], "/order/o4");
  // A paid order is still live; a cancelled one has no chip.
  EXPECT_EQ(chipTexts(rows[3]), (Texts{"MKH·05 · Paid"}));
  EXPECT_EQ(chipTexts(rows[2]), (Texts{"MKH·03 · Ready"}));
  EXPECT_TRUE(rows[0]["empty"].is_null());
  EXPECT_EQ(model["count"], 4);
  // Two of the four clients fit, so the line offers the other two; without a limit all four are
  // shown and the line is null.
  const Json firstTwo = clients(session.state(), {{"limit", 2}});
  EXPECT_EQ(firstTwo["rows"].size(), 2u);
  EXPECT_EQ(firstTwo["more"], "Show more · 2 not shown");
  EXPECT_TRUE(model["more"].is_null());
}

TEST(ClientsViewTest, TermsAndPhoneLeaveOutTheEmptyOnes) {
  reducing::Json dataset = reducing::sampleJson("kulfi");
  dataset["clients"][0]["terms"] = "";
  dataset["clients"][0]["phone"] = "";
  dataset["clients"][1]["phone"] = "";
  dataset["clients"][2]["terms"] = "";
  Session session(dataset);
  const Json rows = clients(session.state())["rows"];
  // With both parts empty the line is null. With one part left, that part stands alone without the
  // separating dot.
  EXPECT_TRUE(rows[0]["meta"].is_null());
  EXPECT_EQ(rows[1]["meta"], "Advance 50%");
  EXPECT_EQ(rows[2]["meta"], "+91 90110 56482");
}

TEST(ClientsViewTest, OnlyCancelledOrdersMeanNoLiveOrders) {
  Session session("kulfi");
  // o3 is the only live order of the client in row 2, so cancelling it leaves an empty chip array
  // and brings up the text.
  session.apply(R"({"type": "CANCEL_ORDER", "orderId": "o3", "reason": "closed"})");
  const Json row = clients(session.state())["rows"][2];
  EXPECT_EQ(row["chips"], Json::array());
  EXPECT_EQ(row["empty"], "No live orders");
}

TEST(ClientsViewTest, ClientFromTheNewOrderSheetComesLast) {
  Session session("kulfi");
  session.apply(R"({"type": "CREATE_ORDER", "id": "o1765000000000", "clientName": "Sharma Sweets", "title": "Cones",
                    "valuePaise": 1000, "due": 1765100000000})");
  const Json rows = clients(session.state())["rows"];
  // Asserted, so that a missing row ends the test before rows[4] is read.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[4]["name"], "Sharma Sweets");
  EXPECT_EQ(rows[4]["meta"], "—");
  EXPECT_EQ(chipTexts(rows[4]), (Texts{"MKH·1765000000000 · New"}));
}

TEST(ClientsViewTest, StageRenameShowsOnTheChips) {
  Session session("kulfi");
  // Drawn once before the rename and thrown away, so that chips remembered from this draw would
  // show up as stale below.
  clients(session.state());
  session.apply(R"({"type": "STAGE_RENAME", "id": "paid", "name": "Settled"})");
  EXPECT_EQ(chipTexts(clients(session.state())["rows"][3]), (Texts{"MKH·05 · Settled"}));
}

// The live orders are kept per chunk of the orders list; after orders are added across
// chunk boundaries and cancelled, each client's chips still name exactly its live orders.
TEST(ClientsViewTest, ChipsFollowEveryChange) {
  Session session("kulfi");
  // Works out the live ids by scanning every order for every client. The lists are compared in
  // order, so the chips must also follow the order of the orders list.
  const auto check = [&](const std::string& step) {
    const Json rows = clients(session.state())["rows"];
    for (std::size_t c = 0; c < session.state().clients.size(); ++c) {
      Texts live;
      for (const Order& order : session.state().orders) {
        if (!order.cancelled && order.clientId == session.state().clients[c].id) live.push_back(order.id);
      }
      EXPECT_EQ(field(rows[c]["chips"], "orderId"), live) << step << ", client " << c;
    }
  };
  // Walk-in is not among the sample's clients, so its first order adds a fifth one; the check
  // reads the number of clients afresh for this reason.
  const char* names[] = {"Joshi Caterers", "Kulkarni Wedding", "Walk-in"};
  for (int i = 0; i < 140; ++i) {
    std::string id = "n";
    id += std::to_string(i);
    session.apply(Json{{"type", "CREATE_ORDER"}, {"id", id}, {"clientName", names[i % 3]},
                       {"title", "Cones"}, {"valuePaise", 100}, {"due", kDrawnAt}}
                      .dump()
                      .c_str());
    // Cancels 16 of the 140 orders: 0, 9, 18 and so on up to 135. Multiples of 9 are multiples of
    // 3 too, so these all belong to the first name.
    if (i % 9 == 0) {
      session.apply(Json{{"type", "CANCEL_ORDER"}, {"orderId", id}, {"reason", "off"}}.dump().c_str());
    }
    if (i % 20 == 0) check("after order " + std::to_string(i));
  }
  check("at the end");
}

}  // namespace
}  // namespace ondaro
