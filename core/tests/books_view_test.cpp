/*
 * Draws the books page from kulfi data and checks its tiles, money still owed, spending groups and
 * log. Small builders make JSON orders and expenses, kulfiWith puts them in the sample, and a
 * Session loads the result for `books` to draw. Times are given as offsets from the start of
 * `kWeek`, which comes from the same instant the view is drawn at, so the builders and the view
 * agree on the period. The last test drives one Session through many actions and compares kept
 * answers with freshly computed ones.
 */
#include <gtest/gtest.h>

#include "select/money.h"
#include "select/orders.h"
#include "select/stages.h"
#include "views/audit_log_rows.h"
#include "views/books_money.h"
#include "views/books_period.h"
#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;
using Dataset = reducing::Json;

const PeriodBounds kWeek = periodBounds(BooksPeriod::Week, Timestamp(kDrawnAt));

// A negative offset lands before the week: -1 is the last millisecond that no longer counts.
std::int64_t weekStart(std::int64_t plusMs = 0) { return kWeek.from.ms() + plusMs; }

Dataset payment(Paise amount, std::int64_t at) {
  return {{"amountPaise", amount}, {"method", "Bank"}, {"at", at}, {"by", "Anjali"}};
}

// The client is fixed, which is why rows of money out bear the same title; tests tell them apart
// by id.
Dataset order(const char* id, const char* stageId, Paise value, Dataset payments) {
  return {{"id", id},        {"clientId", "c-hotel"}, {"title", std::string("Order ") + id},
          {"valuePaise", value}, {"stageId", stageId}, {"due", "-1d"},
          {"createdAt", "-9d"},  {"payments", std::move(payments)}, {"messages", Dataset::array()}};
}

// Takes the order by value and adds only the billing; the stage stays as given, so the caller
// picks one that fits.
Dataset billed(Dataset order, Paise billedValue, std::int64_t billedAt) {
  order["billing"] = {{"billedAt", billedAt}, {"billedValuePaise", billedValue}, {"billRef", "B-1"}};
  return order;
}

Dataset expense(const char* id, Paise amount, std::int64_t at, std::optional<const char*> teamId) {
  Dataset e = {{"id", id}, {"label", std::string("Expense ") + id}, {"amountPaise", amount}, {"at", at}};
  if (teamId) e["teamId"] = *teamId;
  return e;
}

// A null `orders` keeps the sample's own orders, while an empty array leaves the business with
// none. Expenses are replaced either way.
Dataset kulfiWith(Dataset orders, Dataset expenses) {
  Dataset dataset = reducing::sampleJson("kulfi");
  if (!orders.is_null()) dataset["orders"] = std::move(orders);
  dataset["expenses"] = std::move(expenses);
  return dataset;
}

Json books(const AppState& state, const char* period = "Week") { return view(state, "books", {{"period", period}}); }

TEST(BooksViewTest, WeekToggleAndMetaLine) {
  Session session("kulfi");
  const Json week = books(session.state());
  EXPECT_EQ(week["meta"], "This week · Mon–Sun");
  EXPECT_EQ(week["toggle"], Json::parse(R"([{"period": "Week", "on": true}, {"period": "Month", "on": false}])"));
  const Json month = books(session.state(), "Month");
  EXPECT_EQ(month["meta"], "December 2025");
  EXPECT_EQ(month["toggle"][1]["on"], true);
}

// Orders with money out: billed and received in full but not moved on (₹0), a delivered
// order with an advance (its whole value), a cancelled billed order (counted, not listed),
// one billed before the week and paid in part exactly at its end, and a paid one.
TEST(BooksViewTest, TilesAndMoneyOut) {
  const Dataset orders = Dataset::array({
      billed(order("o1", "billed", 720000, {payment(720000, weekStart(2 * kMsPerHour))}), 720000, weekStart(kMsPerHour)),
      order("o2", "delivered", 2400000, {payment(500000, weekStart(3 * kMsPerHour))}),
      [] {
        Dataset o = billed(order("o3", "billed", 300000, {payment(100000, weekStart(4 * kMsPerHour))}), 300000,
                           weekStart(kMsPerHour));
        o["cancelled"] = true;
        return o;
      }(),
      billed(order("o4", "billed", 1000000, {payment(400000, kWeek.to.ms())}), 1000000, weekStart(-kMsPerHour)),
      billed(order("o5", "paid", 90000, {payment(90000, weekStart())}), 90000, weekStart()),
  });
  Session session(kulfiWith(orders, {expense("e1", 2000000, weekStart(), "kitchen")}));
  const Json model = books(session.state());

  EXPECT_EQ(field(model["tiles"], "label"), (Texts{"Billed", "Collected", "Costs", "Net"}));
  // Billed is o1, o3 and o5: 7,200 + 3,000 + 900. Collected is 7,200 + 5,000 + 1,000 + 900, with
  // o4's ₹4,000 left out because a payment at the very end belongs to the next week. Net is
  // collected less costs, 14,100 − 20,000, not billed less costs.
  EXPECT_EQ(field(model["tiles"], "amount"), (Texts{"₹11,100", "₹14,100", "₹20,000", "₹-5,900"}));
  EXPECT_EQ(field(model["tiles"], "tone"), (Texts{"ink", "ink", "ink", "alert"}));

  // 0 + 24,000 + 6,000. o2 stands at its whole value since it is not billed yet, whereas o4 is
  // reduced by its ₹4,000 although that payment falls outside the week: the period limits the
  // tiles, not the debts.
  EXPECT_EQ(model["moneyOutHeading"], "Money out there · ₹30,000");
  const Json& rows = model["moneyOut"];
  EXPECT_EQ(field(rows, "orderId"), (Texts{"o1", "o2", "o4"}));
  EXPECT_EQ(field(rows, "code"), (Texts{"MKH·01 · ₹0", "MKH·02 · ₹24,000", "MKH·04 · ₹6,000"}));
  EXPECT_EQ(field(rows, "meta"), (Texts{"Billed · awaiting payment", "Work done — not billed yet", "Billed · part paid"}));
  EXPECT_EQ(field(rows, "button"), (Texts{"Payment", "Mark billed", "Payment"}));
  EXPECT_EQ(field(rows, "title"), (Texts{"Hotel Sahyadri Grand", "Hotel Sahyadri Grand", "Hotel Sahyadri Grand"}));
  EXPECT_TRUE(model["nothingOutstanding"].is_null());

  // The limit shortens the list alone; the count and the sum in the heading still cover all three
  // orders.
  const Json firstTwo = view(session.state(), "books", {{"limit", 2}});
  EXPECT_EQ(firstTwo["moneyOut"].size(), 2u);
  EXPECT_EQ(firstTwo["moneyOutCount"], 3);
  EXPECT_EQ(firstTwo["moneyOutHeading"], "Money out there · ₹30,000");
  EXPECT_EQ(firstTwo["moreMoneyOut"], "Show more · 1 not shown");
  EXPECT_TRUE(model["moreMoneyOut"].is_null());
}

TEST(BooksViewTest, NetIsOkFromZeroUp) {
  struct Case {
    Paise received;
    Paise spent;
    const char* tone;
  };
  // Equal sums give a net of zero, the lowest that is still ok. The amounts are in paise and both
  // fall on the week's first instant, which counts.
  for (const Case& c : {Case{0, 0, "ok"}, Case{100, 100, "ok"}, Case{200, 100, "ok"}, Case{100, 200, "alert"}}) {
    const Dataset orders = Dataset::array({order("o1", "new", 100, {payment(c.received, weekStart())})});
    Session session(kulfiWith(orders, {expense("e1", c.spent, weekStart(), std::nullopt)}));
    EXPECT_EQ(books(session.state())["tiles"][3]["tone"], c.tone) << c.received << " received, " << c.spent << " spent";
  }
}

TEST(BooksViewTest, NothingOutstanding) {
  // The order has no payment at all, yet owes nothing here: its paid stage settles that, not its
  // balance.
  Session session(kulfiWith(Dataset::array({order("o1", "paid", 100, Dataset::array())}), Dataset::array()));
  const Json model = books(session.state());
  EXPECT_EQ(model["moneyOut"], Json::array());
  EXPECT_EQ(model["nothingOutstanding"], "Nothing outstanding.");
  EXPECT_EQ(model["moneyOutHeading"], "Money out there · ₹0");
}

// An expense exactly at the week's start counts; one at its end, or just before its start, does not.
TEST(BooksViewTest, ExpensesAtThePeriodsEdges) {
  Session session(kulfiWith(Dataset(), {expense("e1", 100000, weekStart(), "kitchen"),
                                        expense("e2", 700000, kWeek.to.ms(), "kitchen"),
                                        expense("e3", 50000, weekStart(-1), "kitchen")}));
  const Json model = books(session.state());
  EXPECT_EQ(model["tiles"][2]["amount"], "₹1,000");
  EXPECT_EQ(model["groups"], Json::parse(R"([{"name": "Kitchen", "amount": "₹1,000", "percent": 100}])"));
}

TEST(BooksViewTest, SpendingGroupedByTeamName) {
  // kitchen and kitchen-2 are two teams with one name, so e2 and e4 make a single Kitchen group of
  // ₹300. A team id that matches no team falls under "Team"; e5, without a team, goes to the whole
  // business with e1.
  Dataset dataset = kulfiWith(Dataset(), {expense("e1", 10000, weekStart(), ""),
                                          expense("e2", 20000, weekStart(), "kitchen"),
                                          expense("e3", 50000, weekStart(), "gone"),
                                          expense("e4", 10000, weekStart(), "kitchen-2"),
                                          expense("e5", 20000, weekStart(), std::nullopt)});
  dataset["teams"].push_back({{"id", "kitchen-2"}, {"name", "Kitchen"}, {"stageIds", Dataset::array()}});
  Session session(dataset);
  const Json groups = books(session.state())["groups"];
  // Equal sums keep the order their groups first occur in, not the alphabet's.
  EXPECT_EQ(field(groups, "name"), (Texts{"Team", "Whole business", "Kitchen"}));
  EXPECT_EQ(field(groups, "amount"), (Texts{"₹500", "₹300", "₹300"}));
  // 500 of 1,100 is 45.45 and 300 of 1,100 is 27.27; both are given as whole percents.
  EXPECT_EQ(groups[0]["percent"], 45);
  EXPECT_EQ(groups[2]["percent"], 27);
}

TEST(BooksViewTest, SpendingThatAddsUpToNothingStillDrawsBars) {
  // 0 + 100 − 100 makes a total of ₹0, so a plain share of the total would divide by zero. Having
  // expenses is what counts for `noSpending`, not their sum.
  Session session(kulfiWith(Dataset(), {expense("e1", 0, weekStart(), "kitchen"), expense("e2", 10000, weekStart(), "delivery"),
                                        expense("e3", -10000, weekStart(), std::nullopt)}));
  const Json model = books(session.state());
  EXPECT_TRUE(model["noSpending"].is_null());
  EXPECT_EQ(model["tiles"][2]["amount"], "₹0");
  EXPECT_EQ(field(model["groups"], "name"), (Texts{"Delivery", "Kitchen", "Whole business"}));
  // A refund's bar stays empty rather than turning into a bar of negative width.
  EXPECT_EQ(model["groups"][0]["percent"], 100);
  EXPECT_EQ(model["groups"][1]["percent"], 0);
  EXPECT_EQ(model["groups"][2]["percent"], 0);
}

TEST(BooksViewTest, NoExpensesNamesThePeriod) {
  Session session(kulfiWith(Dataset(), {expense("e1", 500, weekStart(-1), "kitchen")}));
  EXPECT_EQ(books(session.state())["noSpending"], "No expenses this week.");
  EXPECT_EQ(books(session.state())["groups"], Json::array());
  Session none(kulfiWith(Dataset(), Dataset::array()));
  EXPECT_EQ(books(none.state(), "Month")["noSpending"], "No expenses this month.");
}

TEST(BooksViewTest, LogRowsByKind) {
  // The state is copied out because the temporary Session ends with this statement; its log is
  // then replaced directly, without any action.
  AppState state = Session("kulfi").state();
  const Timestamp at(kDrawnAt - 3 * kMsPerDay);
  state.log = List<LogEntry>{
      {at, "Meera", LogKind::Money, "Payment ₹100", std::string("o4")},
      {at, "Meera", LogKind::Request, "R100 filed: gloves", std::nullopt},
      {at, "Meera", LogKind::Broadcast, "Broadcast to Kitchen", std::nullopt},
      {at, "Meera", LogKind::Workflow, "Workflow: added stage “New stage”", std::nullopt},
      {at, "Meera", LogKind::Stage, "Party order — cancelled · client called off", std::string("o-gone")},
      {at, "Ravi", LogKind::Stage, "Moved to Ready", std::string("o1")},
  };
  const Json rows = books(state)["log"];
  // The last two are both Stage entries, so the kind alone does not choose the icon.
  EXPECT_EQ(field(rows, "icon"), (Texts{"coins", "request", "broadcast", "workflow", "cancelled", "moved"}));
  // o4 is known, so its code and client go before the text; o-gone matches no order and its text
  // stands alone.
  EXPECT_EQ(rows[0]["text"], "MKH·04 Hotel Sahyadri Grand — Payment ₹100");
  EXPECT_EQ(rows[4]["text"], "Party order — cancelled · client called off");
  EXPECT_EQ(rows[5]["meta"], "Ravi · 3 Dec");
}

// Twelve entries, newest first, whatever the period: here every entry is weeks old.
TEST(BooksViewTest, LogShowsTheTwelveNewestOfAllTime) {
  Session session("kulfi");
  for (int i = 0; i < 20; ++i) session.apply(R"({"type": "STAGE_ADD", "name": "Extra", "afterId": "new"})");
  const Timestamp monthsLater(kDrawnAt + 90 * kMsPerDay);
  const Json model = *viewTree("books", session.state(), Json::object(), monthsLater);
  const auto newest = logNewestFirst(session.state());
  ASSERT_EQ(model["log"].size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(model["log"][i]["text"], newest[i].text) << i;
  // Ninety days on, the sample's expenses are out of the week while the log is still full.
  EXPECT_EQ(model["noSpending"], "No expenses this week.");
}

// The books keep what they worked out per chunk of orders and of the log; after every
// kind of change the kept answers must equal a fresh pass over the whole state.
TEST(BooksViewTest, KeptAnswersFollowEveryChange) {
  Session session("kulfi");
  const auto check = [&](const char* step) {
    const AppState& state = session.state();
    const BooksTotals fresh = booksTotals(state, kWeek.from, kWeek.to);
    const BooksTotals kept = periodTotals(state, kWeek);
    EXPECT_EQ(kept.billedPaise, fresh.billedPaise) << step;
    EXPECT_EQ(kept.receivedPaise, fresh.receivedPaise) << step;
    EXPECT_EQ(kept.expensesPaise, fresh.expensesPaise) << step;

    // Repeats the rule for money out in plain form: not cancelled, in a stage that exists and is
    // locked as delivered or billed. The comparison covers the order of the list too.
    std::vector<std::string> outstanding;
    for (const Order& order : state.orders) {
      const Stage* stage = stageById(state, order.stageId);
      if (!order.cancelled && stage && (stage->lock == StageLock::Delivered || stage->lock == StageLock::Billed)) {
        outstanding.push_back(order.id);
      }
    }
    std::vector<std::string> listed;
    for (const OutstandingOrder& out : moneyOut(state).orders) listed.push_back(out.order->id);
    EXPECT_EQ(listed, outstanding) << step;

    const auto newest = logNewestFirst(state);
    const auto rows = newestLogEntries(state, 12);
    // ASSERT leaves only the lambda, which guards the indexing below; the steps after it still
    // run.
    ASSERT_EQ(rows.size(), std::min<std::size_t>(12, newest.size())) << step;
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->text, newest[i].text) << step << " row " << i;
  };
  check("loaded");
  // The steps 7, 11 and 13 mix the changes: 77 is both moved and billed, 11 is billed in the stage
  // it was created in. Values of 1000 + i paise differ from order to order, so taking one order
  // for another changes a sum.
  for (int i = 0; i < 150; ++i) {
    std::string id = "x";
    id += std::to_string(i);
    session.apply(Json{{"type", "CREATE_ORDER"}, {"id", id}, {"clientName", "Walk-in"}, {"title", "Cones"},
                       {"valuePaise", 1000 + i}, {"due", kDrawnAt}}
                      .dump()
                      .c_str());
    if (i % 7 == 0) session.apply(Json{{"type", "MOVE_STAGE"}, {"orderId", id}, {"toStageId", "delivered"}}.dump().c_str());
    if (i % 11 == 0) session.apply(Json{{"type", "MARK_BILLED"}, {"orderId", id}, {"billRef", ""}}.dump().c_str());
    if (i % 13 == 0) {
      // Pays o4, loaded with the sample, so an older order changes while new ones are being added.
      session.apply(Json{{"type", "RECORD_PAYMENT"}, {"orderId", "o4"}, {"amountPaise", 100}, {"method", "Cash"}}.dump().c_str());
    }
    if (i % 10 == 0) check(("after order " + id).c_str());
  }
  session.apply(R"({"type": "CANCEL_ORDER", "orderId": "o8", "reason": "called off"})");
  check("after a cancellation");
  // Two changes before one check: the kept answers must take in both a new workflow and a new
  // expense.
  session.apply(R"({"type": "STAGE_ADD", "name": "Out", "afterId": "ready"})");
  session.apply(R"({"type": "ADD_EXPENSE", "label": "Ice", "amountPaise": 5000})");
  check("after workflow and expense changes");
}

}  // namespace
}  // namespace ondaro
