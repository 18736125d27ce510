/*
 * Checks the JSON of the "todayDigest" view: which orders and requests land in which section, with
 * what titles, meta lines and row order. A state is either loaded from a business holding
 * hand-made orders and drawn with viewAt at a chosen local time, or comes from the "kulfi" sample
 * through a Session and is drawn with view at a fixed clock. Tests pick a section by its kind and
 * compare its rows. A digest is a parsed copy, so after Session::apply it has to be drawn again to
 * show the change.
 */
#include <gtest/gtest.h>

#include "home_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

// A missing section comes back as null. Looking up "rows" in a const null makes the JSON library
// throw, so dueMeta cannot mistake a missing section for one without rows.
Json section(const Json& digest, const std::string& kind) {
  for (const Json& s : digest["sections"]) {
    if (s["kind"] == kind) return s;
  }
  return Json();
}

// The due section's meta line for the order, or "" when it is not listed.
std::string dueMeta(const Json& digest, const std::string& id) {
  const Json due = section(digest, "due");
  for (const Json& row : due["rows"]) {
    if (row["id"] == id) return row["meta"];
  }
  return "";
}

TEST(TodayDigestViewTest, DueTodayAgainstOverdueByTheClock) {
  struct Case {
    const char* due;
    const char* stage;
    int hour;  // the clock on 12 Mar 2026
    const char* meta;
  };
  // The calendar day decides, not the hours between. Due at 09:00 is still "Today" at 23:00, while
  // 23:00 the evening before is overdue at midnight, one hour later. Midnight of the 13th is an
  // hour away at 23:00 and not listed yet. A billed order can still be overdue, a paid one is not
  // listed.
  const Case cases[] = {
      {"2026-03-12T09:00", "making", 9, "due Today"},
      {"2026-03-12T09:00", "making", 15, "due Today"},
      {"2026-03-12T09:00", "making", 23, "due Today"},
      {"2026-03-11T23:00", "making", 9, "overdue · Yesterday"},
      {"2026-03-11T23:00", "making", 0, "overdue · Yesterday"},
      {"2026-03-02T09:00", "billed", 15, "overdue · 2 Mar"},
      {"2026-03-02T09:00", "paid", 15, ""},
      {"2026-03-13T00:00", "making", 23, ""},
  };
  for (const Case& c : cases) {
    const StatePtr state = loadState(businessWith(Json::array({homeOrder("o1", c.stage, c.due)})));
    const Json digest = viewAt(localTime(2026, 3, 12, c.hour), *state, "todayDigest");
    EXPECT_EQ(dueMeta(digest, "o1"), c.meta) << c.due << " " << c.stage << " at " << c.hour;
  }
}

TEST(TodayDigestViewTest, SectionsTitlesAndEmptyTexts) {
  const StatePtr empty = loadState(businessWith(Json::array()));
  const Json digest = viewAt(localTime(2026, 3, 14, 10), *empty, "todayDigest");
  EXPECT_EQ(digest["meta"], "Saturday · everything that needs you, in order.");
  // Sections stay in the digest when they have no rows. The first two titles carry a count, even
  // 0, and the last two carry none.
  EXPECT_EQ(field(digest["sections"], "title"), (Texts{"Needs your reply · 0", "Waiting on you · 0", "Due today", "Billing"}));
  EXPECT_EQ(field(digest["sections"], "empty"),
            (Texts{"All caught up.", "All clear — nothing pending.", "Nothing due today.", "Nothing to bill."}));
  EXPECT_EQ(digest["more"], false);
}

TEST(TodayDigestViewTest, RowsOfEachSection) {
  Session session("kulfi");
  const Json digest = view(session.state(), "todayDigest");
  const Json reply = section(digest, "reply");
  ASSERT_FALSE(reply["rows"].empty());
  EXPECT_EQ(reply["title"], "Needs your reply · " + std::to_string(reply["rows"].size()));
  EXPECT_EQ(reply["rows"][0]["id"], "o1");
  // rfind with position 0 matches only at the start, so this is a prefix test that leaves the rest
  // of the line open.
  EXPECT_EQ(reply["rows"][0]["meta"].get<std::string>().rfind("Dry ice is nearly out.", 0), 0u);
  EXPECT_EQ(reply["rows"][0]["avatar"]["initials"], "HS");

  EXPECT_EQ(section(digest, "request")["title"], "Waiting on you · 2");
  EXPECT_EQ(field(section(digest, "request")["rows"], "id"), (Texts{"r1", "r2"}));
  EXPECT_EQ(section(digest, "request")["rows"][0]["decide"], true);

  // Billing mixes two steps: o4 is billed and waits for its payment, o8 is finished and waits for
  // its bill, hence the different buttons.
  const Json billing = section(digest, "billing")["rows"];
  EXPECT_EQ(field(billing, "id"), (Texts{"o4", "o8"}));
  EXPECT_EQ(field(billing, "button"), (Texts{"Payment", "Mark billed"}));
  EXPECT_EQ(billing[1]["meta"], "Work done — not billed yet");
  EXPECT_EQ(billing[0]["meta"].get<std::string>().rfind("Billed · ₹", 0), 0u);

  session.apply(R"({"type": "RESOLVE_REQUEST", "id": "r1", "approve": true})");
  const Json after = section(view(session.state(), "todayDigest"), "request");
  EXPECT_EQ(after["title"], "Waiting on you · 1");
  EXPECT_EQ(field(after["rows"], "id"), (Texts{"r2"}));
}

// Written as money is written everywhere, the sign after the rupee.
TEST(TodayDigestViewTest, OverpaidOrderOwesANegativeAmount) {
  // The payment is 900000000 paise, or ₹90,00,000. With ₹3,200 owed before it, ₹-89,96,800 is
  // left, and the order stays listed.
  Session session("kulfi");
  session.apply(R"({"type": "RECORD_PAYMENT", "orderId": "o4", "amountPaise": 900000000, "method": "UPI"})");
  const Json row = section(view(session.state(), "todayDigest"), "billing")["rows"][0];
  ASSERT_EQ(row["id"], "o4");
  EXPECT_EQ(row["meta"], "Billed · ₹-89,96,800 due");
}

TEST(TodayDigestViewTest, DueRowsEarliestFirstAndTheRowLimit) {
  const StatePtr state = loadState(businessWith(Json::array({
      homeOrder("o1", "making", "2026-03-12T18:00", "Lata"),
      homeOrder("o2", "making", "2026-03-10T18:00", "Lata"),
      homeOrder("o3", "making", "2026-03-12T08:00", "Lata"),
  })));
  const Timestamp noon = localTime(2026, 3, 12, 12);
  EXPECT_EQ(field(section(viewAt(noon, *state, "todayDigest"), "due")["rows"], "id"), (Texts{"o2", "o3", "o1"}));

  // The limit cuts rows, not the count in the title: three orders need a reply, two are shown, and
  // "more" tells the page to ask again.
  const Json cut = viewAt(noon, *state, "todayDigest", {{"limit", 2}});
  EXPECT_EQ(cut["more"], true);
  ASSERT_EQ(cut["sections"].size(), 1u) << "the sections after a cut one come with a larger limit";
  EXPECT_EQ(cut["sections"][0]["title"], "Needs your reply · 3");
  EXPECT_EQ(cut["sections"][0]["rows"].size(), 2u);
}

TEST(TodayDigestViewTest, CancelledOrdersAppearNowhere) {
  // Delivered, past its due day and with the same "Lata" argument as the orders needing a reply
  // above, so the cancelled flag has to keep it out of several sections.
  Json order = homeOrder("o1", "delivered", "2026-03-11T09:00", "Lata");
  order["cancelled"] = true;
  order["cancelReason"] = "Called off";
  const StatePtr state = loadState(businessWith(Json::array({order})));
  const Json digest = viewAt(localTime(2026, 3, 12, 12), *state, "todayDigest");
  for (const Json& s : digest["sections"]) {
    EXPECT_TRUE(s["rows"].empty()) << s["title"];
  }
}

}  // namespace
}  // namespace ondaro
