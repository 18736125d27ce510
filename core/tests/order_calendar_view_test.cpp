/*
 * Checks the month calendar of due orders: the grid of days, the dots on each day, and the list
 * for the selected day. Every model is drawn at a fixed clock, so "today" and lateness do not
 * depend on when the tests run. Each order gets one risk level from its stage, due day, open
 * requests and waiting replies, and that level appears both as a dot and in the day's row. Days
 * are stored from index zero, so days[11] is the 12th.
 */
#include <gtest/gtest.h>

#include "home_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

// A Thursday morning, late enough that an order due at 08:00 the same day has already passed its
// hour.
const Timestamp kTenOnThe12th = localTime(2026, 3, 12, 10);

Json calendar(const AppState& state, const Json& params = Json::object()) {
  return viewAt(kTenOnThe12th, state, "orderCalendar", params);
}

TEST(OrderCalendarViewTest, MonthGridsStartOnMonday) {
  struct Case {
    const char* day;
    const char* month;
    int blanks;
    int days;
    int weeks;
  };
  // Blanks are the empty cells before the 1st, with Monday as column zero, so a month starting on
  // Sunday has 6. Which day of the month is asked for makes no difference to the grid.
  const Case cases[] = {
      {"2025-12-14", "December 2025", 0, 31, 5},  // starts on a Monday
      {"2025-06-03", "June 2025", 6, 30, 6},      // starts on a Sunday
      {"2025-03-31", "March 2025", 5, 31, 6},     // 31 days from a Saturday
      {"2027-02-01", "February 2027", 0, 28, 4},  // 28 days from a Monday
  };
  const StatePtr state = loadState(businessWith(Json::array()));
  for (const Case& c : cases) {
    const Json grid = calendar(*state, {{"day", c.day}});
    EXPECT_EQ(grid["month"], c.month) << c.day;
    EXPECT_EQ(grid["blanks"], c.blanks) << c.day;
    EXPECT_EQ(grid["days"].size(), static_cast<std::size_t>(c.days)) << c.day;
    // Adding 6 before dividing by 7 rounds up to whole weeks: June 2025 gives (6 + 30 + 6) / 7 =
    // 6, February 2027 gives (0 + 28 + 6) / 7 = 4.
    EXPECT_EQ((c.blanks + c.days + 6) / 7, c.weeks) << c.day;
  }
  const Json march = calendar(*state);
  EXPECT_EQ(march["weekdays"], (Json{"M", "T", "W", "T", "F", "S", "S"}));
  EXPECT_EQ(field(march["legend"], "label"), (Texts{"At risk", "Watch", "On track", "Done"}));
}

TEST(OrderCalendarViewTest, TodayAndTheSelectedDay) {
  const StatePtr state = loadState(businessWith(Json::array()));
  // With no day in the params the clock's own day is selected, so today and sel fall on the same
  // cell.
  const Json today = calendar(*state);
  EXPECT_EQ(today["listTitle"], "12 Mar · Today");
  EXPECT_EQ(today["days"][11]["today"], true);
  EXPECT_EQ(today["days"][11]["sel"], true);
  EXPECT_EQ(today["days"][11]["label"], "Thursday, 12 March 2026");
  EXPECT_EQ(today["days"][11]["date"], "2026-03-12");
  EXPECT_EQ(today["selected"], "2026-03-12") << "the page keeps this day chosen from then on";
  EXPECT_EQ(today["empty"], "Nothing due this day.");

  // Choosing another day moves sel but leaves the today mark on the 12th.
  const Json other = calendar(*state, {{"day", "2026-03-20"}});
  EXPECT_EQ(other["listTitle"], "20 Mar");
  EXPECT_EQ(other["days"][11]["today"], true);
  EXPECT_EQ(other["days"][11]["sel"], false);
  EXPECT_EQ(other["days"][19]["sel"], true);
  EXPECT_EQ(other["selected"], "2026-03-20");

  EXPECT_EQ(calendar(*state, {{"day", "2026-13-01"}})["listTitle"], "12 Mar · Today") << "not a date: today";
}

TEST(OrderCalendarViewTest, RiskLevels) {
  Json urgent = homeOrder("o6", "making", "2026-03-19T18:00");
  // Lateness goes by calendar day and ends with delivery: o1 was due yesterday and is high, while
  // o5 was due two hours ago and is still low. A delivered order awaiting a reply rises to med,
  // but the billed one with the same fourth argument is done.
  Json dataset = businessWith(Json::array({
      homeOrder("o1", "making", "2026-03-11T18:00"),             // late
      homeOrder("o2", "delivered", "2026-03-11T18:00"),          // delivered is never late
      homeOrder("o3", "delivered", "2026-03-11T18:00", "Lata"),  // ... but may await a reply
      homeOrder("o4", "billed", "2026-03-11T18:00", "Lata"),
      homeOrder("o5", "making", "2026-03-12T08:00"),             // earlier today: not late
      urgent,
      homeOrder("o7", "paid", "2026-03-19T18:00"),
  }));
  // The two requests differ only in id and order. The one on o6, still in making, raises it to
  // high; the one on the paid o7 changes nothing.
  dataset["requests"] = Json::array({
      {{"id", "r1"}, {"byMemberId", "m-lata"}, {"kind", "other"}, {"text", "Need help"}, {"urgent", true},
       {"orderId", "o6"}, {"status", "pending"}, {"at", "2026-03-12T09:00"}},
      {{"id", "r2"}, {"byMemberId", "m-lata"}, {"kind", "other"}, {"text", "Need help"}, {"urgent", true},
       {"orderId", "o7"}, {"status", "pending"}, {"at", "2026-03-12T09:00"}},
  });
  const StatePtr state = loadState(dataset);
  const Json grid = calendar(*state);
  // One dot per order, in the order they stand in the dataset, for the 11th, 12th and 19th.
  EXPECT_EQ(grid["days"][10]["dots"], (Json{"high", "low", "med", "done"}));
  EXPECT_EQ(grid["days"][11]["dots"], (Json{"low"}));
  EXPECT_EQ(grid["days"][18]["dots"], (Json{"high", "done"})) << "an urgent request makes any unbilled order at risk";

  const Json eleventh = calendar(*state, {{"day", "2026-03-11"}});
  // The list shows the same levels in the same sequence as the day's dots.
  EXPECT_EQ(field(eleventh["rows"], "risk"), (Texts{"high", "low", "med", "done"}));
  EXPECT_EQ(eleventh["rows"][0]["code"], "MKH·01 · At risk");
  EXPECT_EQ(eleventh["rows"][0]["meta"], "Kulfi for o1");
  EXPECT_EQ(eleventh["rows"][0]["stamp"]["text"], "Making");
  EXPECT_EQ(eleventh["days"][10]["label"], "Wednesday, 11 March 2026 — 4 orders due");
}

TEST(OrderCalendarViewTest, ManyOrdersOnOneDay) {
  Json orders = Json::array();
  // Nine orders count for the 20th. The cancelled one and the one due on 20 April are there to be
  // left out.
  for (int i = 1; i <= 9; ++i) orders.push_back(homeOrder("o" + std::to_string(i), "making", "2026-03-20T18:00"));
  Json cancelled = homeOrder("o10", "making", "2026-03-20T18:00");
  cancelled["cancelled"] = true;
  cancelled["cancelReason"] = "Called off";
  orders.push_back(cancelled);
  orders.push_back(homeOrder("o11", "making", "2026-04-20T18:00"));
  const StatePtr state = loadState(businessWith(orders));

  const Json day = calendar(*state, {{"day", "2026-03-20"}})["days"][19];
  EXPECT_EQ(day["has"], true);
  // At most six dots are drawn and the rest becomes a number: 6 + 3 = 9.
  EXPECT_EQ(day["dots"].size(), 6u);
  EXPECT_EQ(day["more"], 3);
  // The limit shortens the list of rows. Here "more" only says whether rows were cut off, whereas
  // on a day it is a count.
  const Json list = calendar(*state, {{"day", "2026-03-20"}, {"limit", 4}});
  EXPECT_EQ(field(list["rows"], "id"), (Texts{"o1", "o2", "o3", "o4"}));
  EXPECT_EQ(list["more"], true);
  EXPECT_EQ(calendar(*state, {{"day", "2026-03-21"}})["days"][20]["has"], false);
}

}  // namespace
}  // namespace ondaro
