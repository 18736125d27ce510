/*
 * Checks the inbox view: its filter chips, the order of its rows, what each row says, and how the
 * list is handed out in windows. Most tests load the kulfi sample, apply a few actions and compare
 * the JSON of the view. The last one builds a random business and compares the windowed rows with
 * a separate sort written in the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>

#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

// An empty chip filters nothing and gives the same rows as "All".
std::vector<std::string> inboxIds(const AppState& state, const std::string& chip = "") {
  return field(view(state, "inbox", {{"chip", chip}})["rows"], "id");
}

TEST(InboxViewTest, ChipsFollowTheWorkflow) {
  const Json kulfi = view(Session("kulfi").state(), "inbox");
  EXPECT_EQ(field(kulfi["chips"], "text"), (Texts{"All", "Needs reply", "Making", "Ready", "Billing"}));
  EXPECT_EQ(kulfi["chips"][0]["on"], true);
  EXPECT_EQ(field(view(Session("tiffin").state(), "inbox")["chips"], "text"),
            (Texts{"All", "Needs reply", "Cooking", "Packed", "Out for delivery", "Billing"}));

  Session session("kulfi");
  // Chips carry the stage's current name, so after this the filter is asked for as "Chilled".
  session.apply(R"({"type": "STAGE_RENAME", "id": "ready", "name": "Chilled"})");
  session.apply(R"({"type": "STAGE_ADD", "name": "Packed", "afterId": "making"})");
  EXPECT_EQ(field(view(session.state(), "inbox", {{"chip", "Chilled"}})["chips"], "text"),
            (Texts{"All", "Needs reply", "Making", "Packed", "Chilled", "Billing"}));
  // Position 4 follows from the list above: All, Needs reply, Making, Packed, Chilled.
  EXPECT_EQ(view(session.state(), "inbox", {{"chip", "Chilled"}})["chips"][4]["on"], true);
}

// By last activity, newest first; the cancelled order last whatever its activity.
TEST(InboxViewTest, OrderAndFilters) {
  const Session session("kulfi");
  struct Case {
    const char* chip;
    Texts ids;
  };
  // The cancelled o7 comes last in the full list and again after o2 under "Confirmed". "Gone"
  // matches no chip and no stage, and gives an empty list, not an error.
  const Case cases[] = {
      {"", {"o6", "o4", "o1", "o3", "o2", "o8", "o5", "o7"}},
      {"All", {"o6", "o4", "o1", "o3", "o2", "o8", "o5", "o7"}},
      {"Making", {"o1"}},
      {"Ready", {"o3"}},
      {"Billing", {"o4", "o8", "o5"}},
      // A stage without a chip of its own still filters, cancelled orders included.
      {"Confirmed", {"o2", "o7"}},
      {"Gone", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(inboxIds(session.state(), c.chip), c.ids) << c.chip;

  // Checked by membership and not as a full list, so only the three orders that matter here are
  // pinned down.
  const Texts needsReply = inboxIds(session.state(), "Needs reply");
  EXPECT_NE(std::find(needsReply.begin(), needsReply.end(), "o1"), needsReply.end());
  EXPECT_EQ(std::find(needsReply.begin(), needsReply.end(), "o6"), needsReply.end()) << "the owner spoke last";
  EXPECT_EQ(std::find(needsReply.begin(), needsReply.end(), "o7"), needsReply.end()) << "cancelled";

  const Json nothing = view(session.state(), "inbox", {{"chip", "Gone"}});
  EXPECT_EQ(nothing["empty"], "Nothing here.");
  EXPECT_TRUE(view(session.state(), "inbox")["empty"].is_null());
}

TEST(InboxViewTest, AnEmptyThreadSortsByItsCreationAndTiesKeepTheListOrder) {
  Json dataset = sampleJson("kulfi");
  for (auto& order : dataset["orders"]) {
    // o2 created as long ago as o8's last message: equal activity, o2 first in the list.
    if (order["id"] == "o2") {
      order["messages"] = Json::array();
      order["createdAt"] = "-1d";
    }
  }
  // o2 and o8 tie at one day ago, and o2 stays ahead because it comes first in the dataset.
  EXPECT_EQ(inboxIds(*loadState(dataset)), (Texts{"o6", "o4", "o1", "o3", "o2", "o8", "o5", "o7"}));
  for (auto& order : dataset["orders"]) {
    if (order["id"] == "o2") order["createdAt"] = "-30m";
  }
  // Created 30 minutes ago, the empty o2 is now more recent than the last activity of any other
  // order and goes to the top.
  EXPECT_EQ(inboxIds(*loadState(dataset)), (Texts{"o2", "o6", "o4", "o1", "o3", "o8", "o5", "o7"}));
}

TEST(InboxViewTest, RowsSayWhoSpokeLastAndHowManyAreUnread) {
  Session session("kulfi");
  session.apply(R"({"type": "SEND_MESSAGE", "orderId": "o3", "kind": "text", "text": "On its way"})");
  const Json rows = view(session.state(), "inbox", {{"openId", "o1"}})["rows"];
  // Finds a row by id, since the message sent above changes the positions.
  auto row = [&](const std::string& id) {
    for (const Json& r : rows) {
      if (r["id"] == id) return r;
    }
    return Json();
  };
  EXPECT_EQ(row("o6")["preview"],
            "You: Joshi-ji asks for 150 paan kulfi for a housewarming in Baner. Can we do it on Thursday evening?");
  // A result of 0 from rfind with start 0 means the preview begins with this text; the rest of it
  // is left open.
  EXPECT_EQ(row("o1")["preview"].get<std::string>().rfind("Lata: Dry ice is nearly out.", 0), 0u);
  EXPECT_EQ(row("o8")["preview"], "Moved to Delivered") << "a stage line by a member has no author";
  EXPECT_EQ(row("o1")["sel"], true);
  EXPECT_EQ(row("o6")["sel"], false);
  EXPECT_EQ(row("o1")["stamp"], (Json{{"tone", "accent"}, {"text", "Making"}}));
  EXPECT_EQ(row("o1")["path"], "/order/o1");
  EXPECT_EQ(row("o1")["name"], "Hotel Sahyadri Grand");
  EXPECT_EQ(row("o1")["code"], "MKH·01");

  const Json cancelled = row("o7");
  EXPECT_EQ(cancelled["stamp"], (Json{{"tone", "alert"}, {"text", "Cancelled"}}));
  EXPECT_EQ(cancelled["unread"], 0);
  EXPECT_EQ(cancelled["hot"], false);

  const Json unread = row("o1");
  // The count itself is not fixed, but it has to be above zero for the checks on "hot" and the
  // label to mean something.
  ASSERT_GT(unread["unread"].get<int>(), 0);
  EXPECT_EQ(unread["hot"], true);
  EXPECT_EQ(unread["unreadLabel"], std::to_string(unread["unread"].get<int>()) + " unread");
  // The time depends on the clock and the zone, so only its form is checked, such as "9:05 am".
  EXPECT_TRUE(std::regex_match(row("o3")["when"].get<std::string>(), std::regex(R"(\d{1,2}:\d\d [ap]m)")))
      << "a message of today by its time of day: " << row("o3")["when"];
  EXPECT_EQ(row("o3")["preview"], "You: On its way");
  // An older message is shown by day and month instead.
  EXPECT_EQ(row("o5")["when"], "1 Dec");
}

TEST(InboxViewTest, AMemberPhotoReadsAsAPhoto) {
  Session session("kulfi");
  session.apply(R"({"type": "SET_VIEWER", "id": "m-suresh"})");
  session.apply(R"({"type": "SEND_MESSAGE", "orderId": "o3", "kind": "photo", "text": ""})");
  session.apply(R"({"type": "SET_VIEWER", "id": "owner"})");
  // The photo is the newest activity, which puts o3 in the first row.
  const Json first = view(session.state(), "inbox")["rows"][0];
  EXPECT_EQ(first["id"], "o3");
  EXPECT_EQ(first["preview"], "Suresh: 📷 photo");
}

// A business of random orders: the rows handed out window by window, as the page
// scrolls, are the whole list sorted by a rule written here from scratch, and stay so
// as messages arrive.
TEST(InboxViewTest, WindowsMatchAFullSortOfARandomBusiness) {
  // A fixed seed gives the same business on every run, so a failure can be repeated.
  std::mt19937 random(20261215);
  Json dataset = sampleJson("kulfi");
  Json orders = Json::array();
  const char* stages[] = {"new", "confirmed", "making", "ready", "delivered", "billed", "paid"};
  for (int i = 0; i < 300; ++i) {
    Json messages = Json::array();
    // Between 0 and 3 messages, so some threads are empty and have to sort by their creation time.
    const int count = static_cast<int>(random() % 4);
    for (int m = 0; m < count; ++m) {
      // Whole hours from 0 to 49 spread over 300 orders make many equal times, which puts the tie
      // rule to work.
      messages.push_back({{"kind", "text"}, {"author", "Lata"}, {"at", "-" + std::to_string(random() % 50) + "h"},
                          {"text", "note"}});
    }
    orders.push_back({{"id", "o" + std::to_string(1000 + i)},
                      {"clientId", "c-hotel"},
                      {"title", "Order"},
                      {"valuePaise", 100},
                      {"stageId", stages[random() % 7]},
                      {"due", "+2d"},
                      {"createdAt", "-" + std::to_string(random() % 50) + "h"},
                      {"cancelled", random() % 10 == 0},
                      {"payments", Json::array()},
                      {"messages", std::move(messages)}});
  }
  dataset["orders"] = orders;
  Session session(dataset);

  // Works the expected order out again from the state on each call, sorting positions so that the
  // list order is at hand for ties.
  auto reference = [&](const AppState& state) {
    std::vector<std::size_t> positions(state.orders.size());
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
    auto activity = [&](std::size_t i) {
      const Order& order = state.orders[i];
      return order.messages.empty() ? order.createdAt : order.messages.back().at;
    };
    std::sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
      const bool ca = state.orders[a].cancelled;
      const bool cb = state.orders[b].cancelled;
      // When only one of the two is cancelled, a comes first exactly when b is that one.
      if (ca != cb) return cb;
      // Both have the same cancelled flag here. Activity decides between live orders only;
      // cancelled ones keep their list order.
      if (!ca && activity(a) != activity(b)) return activity(a) > activity(b);
      // Positions are unique, so no two entries compare equal and std::sort, which is not stable,
      // can give only one result.
      return a < b;
    });
    Texts ids;
    for (std::size_t i : positions) ids.push_back(state.orders[i].id);
    return ids;
  };
  auto windowed = [&](const AppState& state) {
    Texts ids;
    std::size_t first = 0;
    while (true) {
      // Windows of 1 to 40 rows, so their edges fall in different places on each pass.
      const std::size_t count = 1 + random() % 40;
      const Json inbox = view(state, "inbox", {{"first", first}, {"count", count}});
      EXPECT_EQ(inbox["total"], state.orders.size());
      EXPECT_EQ(inbox["first"], first);
      for (const Json& row : inbox["rows"]) ids.push_back(row["id"]);
      // An empty window is the only way out of the loop, and it comes once first has reached the
      // total.
      if (inbox["rows"].empty()) return ids;
      // Moves on by the rows received, not by the number asked for. At first = 290 with a count of
      // 40 only 10 rows are left, and the next window starts at 300.
      first += inbox["rows"].size();
    }
  };
  for (int round = 0; round < 5; ++round) {
    EXPECT_EQ(windowed(session.state()), reference(session.state())) << "round " << round;
    // Picks one of the ids o1000 to o1299. A live order should move to the top in the next round,
    // while a cancelled one should stay where it is.
    const std::string id = "o" + std::to_string(1000 + random() % 300);
    session.apply(Json{{"type", "SEND_MESSAGE"}, {"orderId", id}, {"kind", "text"}, {"text", "hello"}}.dump().c_str());
  }
  const Json past = view(session.state(), "inbox", {{"first", 5000}, {"count", 10}});
  EXPECT_TRUE(past["rows"].empty());
  // A start past the end is brought back to the total, 300, and not returned as 5000.
  EXPECT_EQ(past["first"], 300);
}

}  // namespace
}  // namespace ondaro
