/*
 * Checks the two models of an order's page: orderThread gives the head, controls, stage strip and
 * tracking, and orderTimeline gives the messages and requests merged by time. Both depend on the
 * current viewer, which is part of the session state and is switched by an action, so a test must
 * set the viewer before drawing. Most tests change the sample either through actions on a live
 * session or by editing the dataset before the session is built from it. Money is the main thing
 * the viewer decides: it can be missing from the head and from the timeline.
 */
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

Json thread(const Session& session, const std::string& orderId) {
  return view(session.state(), "orderThread", {{"orderId", orderId}});
}

// The params are taken by value, so adding the order id leaves the caller's object alone.
Json timeline(const Session& session, const std::string& orderId, Json params = Json::object()) {
  params["orderId"] = orderId;
  return view(session.state(), "orderTimeline", params);
}

// The viewer stays in force for every later model of this session until it is set again.
void viewAs(Session& session, const std::string& viewer) {
  session.apply(SetViewer{viewer});
}

// Which controls a persona gets on an order of the kulfi sample.
TEST(OrderThreadViewTest, ControlsByPersonaAndOrderState) {
  struct Case {
    const char* viewer;
    const char* order;
    bool wallet, more, composer, strip, value;
    const char* nextStep;  // "" for none
    bool opensBilling;
  };
  // Two rules cross here. The viewer decides wallet, menu and value: the kitchen member never gets
  // the value. The order decides composer and strip, which are gone on o7 for both viewers tried.
  // The next step needs both: the kitchen gets a button on o1 but none on o4, which has left its
  // hands.
  const Case cases[] = {
      {"owner", "o3", true, true, true, true, true, "Move to Delivered", false},
      // The next stage is billed: billing goes through the sheet.
      {"owner", "o8", true, true, true, true, true, "Move to Billed", true},
      {"owner", "o4", true, true, true, true, true, "Payments", true},
      {"owner", "o5", true, true, true, true, true, "", false},
      {"owner", "o7", false, false, false, false, true, "", false},
      {"m-suresh", "o1", false, false, true, true, false, "Done — move to Ready", false},
      {"m-suresh", "o4", false, false, true, true, false, "", false},
      {"m-suresh", "o7", false, false, false, false, false, "", false},
      {"m-ravi", "o3", true, false, true, true, true, "", false},
      {"m-ravi", "o8", true, false, true, true, true, "Mark billed", true},
      {"m-anjali", "o4", true, false, true, true, true, "Payments", true},
  };
  for (const Case& c : cases) {
    // A new session for each row, so neither the viewer nor any change carries over.
    Session session("kulfi");
    viewAs(session, c.viewer);
    const Json model = thread(session, c.order);
    const std::string where = std::string(c.viewer) + " on " + c.order;
    ASSERT_TRUE(model["found"].get<bool>()) << where;
    EXPECT_EQ(model["wallet"], c.wallet) << where;
    EXPECT_EQ(model["more"], c.more) << where;
    EXPECT_EQ(model["composer"], c.composer) << where;
    EXPECT_EQ(!model["steps"].is_null(), c.strip) << where;
    EXPECT_EQ(!model["value"].is_null(), c.value) << where;
    // Null means no button and maps to the table's empty string; asking a null for a string would
    // throw.
    const std::string label = model["nextStep"].is_null() ? "" : model["nextStep"]["label"].get<std::string>();
    EXPECT_EQ(label, c.nextStep) << where;
    if (!model["nextStep"].is_null()) {
      EXPECT_EQ(model["nextStep"]["opensBilling"], c.opensBilling) << where;
      // The two are exclusive: a button either carries a move to send or opens the billing sheet,
      // and then its move is null.
      EXPECT_EQ(model["nextStep"]["move"].is_null(), c.opensBilling) << where;
    }
  }
}

TEST(OrderThreadViewTest, NextStepCarriesTheMoveTheButtonSends) {
  Session session("kulfi");
  const Json step = thread(session, "o3")["nextStep"];
  // These are the fields a MOVE_STAGE action needs besides its type.
  EXPECT_EQ(step["move"], (Json{{"orderId", "o3"}, {"toStageId", "delivered"}}));
}

TEST(OrderThreadViewTest, TopBarAndOrderCardOfAnOrderOnItsWay) {
  Session session("kulfi");
  const Json model = thread(session, "o3");
  // The title joins the order code and the client name.
  EXPECT_EQ(model["title"], "MKH·03 · PMC Staff Canteen");
  EXPECT_EQ(model["involved"], "Kitchen · You");
  EXPECT_EQ(model["stamp"], (Json{{"tone", "accent"}, {"text", "Ready"}}));
  EXPECT_EQ(model["seenKey"], "o:o3");
  EXPECT_EQ(model["status"], (Json{{"text", "Ready"}, {"alert", false}}));
  EXPECT_EQ(model["value"], "₹9,000");

  const Json& steps = model["steps"];
  // Ready has index 3 among the seven stages, shown as 4 when counted from one: three dots done,
  // the fourth current, three still to come.
  EXPECT_EQ(steps["label"], "Stage 4 of 7");
  EXPECT_EQ(field(steps["dots"], "dot"), (std::vector<std::string>{"done", "done", "done", "cur", "", "", ""}));
  // A bar belongs to the dot on its right, so the one leading into the current dot is already
  // done. The helper turns null into an empty string, which is why the first bar is checked for
  // null separately.
  EXPECT_EQ(field(steps["dots"], "bar"), (std::vector<std::string>{"", "done", "done", "done", "", "", ""}));
  EXPECT_TRUE(steps["dots"][0]["bar"].is_null()) << "no bar before the first dot";
  EXPECT_EQ(steps["dots"][4]["name"], "Delivered");

  ASSERT_FALSE(model["track"].is_null());
  EXPECT_EQ(model["track"]["pct"], 55);
  EXPECT_EQ(model["track"]["driver"], "Ravi · Activa with the insulated box");
  // Searching backwards from position 0 finds the text only at the very start, so this checks the
  // prefix and leaves the time open.
  EXPECT_EQ(model["track"]["eta"].get<std::string>().rfind("ETA ", 0), 0u);
}

TEST(OrderThreadViewTest, InvolvedLineNamesEveryTeamThatHandledTheOrder) {
  Session session("kulfi");
  EXPECT_EQ(thread(session, "o6")["involved"], "You") << "an order in the first stage";
  // Teams are listed in workflow order, each once, with the viewer at the end as "You". An order
  // in the first stage has passed through no other team.
  EXPECT_EQ(thread(session, "o4")["involved"], "Kitchen · Delivery · Accounts · You");
}

TEST(OrderThreadViewTest, TrackingEndsOnceTheOrderIsDelivered) {
  Session session("kulfi");
  session.apply(R"({"type": "MOVE_STAGE", "orderId": "o3", "toStageId": "delivered"})");
  const Json model = thread(session, "o3");
  // The stage hides the tracking; the data is not erased.
  EXPECT_TRUE(model["track"].is_null());
  EXPECT_TRUE(session.order("o3").track.has_value()) << "the order keeps its track";
}

TEST(OrderThreadViewTest, CancelledOrderKeepsItsTimelineAndMoneyLine) {
  Session session("kulfi");
  const std::size_t before = timeline(session, "o2")["total"];
  // o2 has money received, so cancelling it has to say what happens to the payments.
  session.apply(R"({"type": "CANCEL_ORDER", "orderId": "o2", "reason": "Sangeet called off", "paymentsChoice": "keep"})");
  const Json model = thread(session, "o2");
  EXPECT_EQ(model["stamp"], (Json{{"tone", "alert"}, {"text", "Cancelled"}}));
  EXPECT_EQ(model["status"], (Json{{"text", "Cancelled — Sangeet called off"}, {"alert", true}}));
  EXPECT_TRUE(model["nextStep"].is_null());
  EXPECT_TRUE(model["steps"].is_null());
  EXPECT_FALSE(model["composer"].get<bool>());
  EXPECT_EQ(model["value"], "₹45,000");
  // Cancelling adds exactly one line at the end and removes none, so the history stays readable.
  EXPECT_EQ(timeline(session, "o2")["total"], before + 1);
  EXPECT_EQ(timeline(session, "o2")["entries"].back()["text"], "cancelled · Sangeet called off");
}

TEST(OrderThreadViewTest, MoneyLinesOnlyWhereMoneyIsVisible) {
  Session session("kulfi");
  // Each call switches the session to the given viewer and leaves it there.
  const auto kinds = [&](const char* viewer) {
    viewAs(session, viewer);
    std::vector<std::string> shown;
    const Json model = timeline(session, "o4");
    for (const auto& entry : model["entries"]) {
      // Not every entry has a money key, so a missing one is read as false.
      shown.push_back(entry["kind"].get<std::string>() + (entry.value("money", false) ? "+money" : ""));
    }
    return shown;
  };
  EXPECT_EQ(kinds("owner"), (std::vector<std::string>{"bubble", "handoff", "handoff", "handoff+money",
                                                      "handoff+money", "bubble", "bubble"}));
  // The kitchen sees every stage line, the move into Billed included, and no money.
  EXPECT_EQ(kinds("m-suresh"), (std::vector<std::string>{"bubble", "handoff", "handoff", "bubble", "bubble"}));
  EXPECT_EQ(kinds("m-anjali"), kinds("owner"));
  // Needed again because the calls above left another viewer set. The kitchen is shown 5 of the 7
  // entries, yet the count stays at 7, so it cannot be used as the length of the list.
  viewAs(session, "m-suresh");
  EXPECT_EQ(timeline(session, "o4")["messageCount"], 7) << "the thread's messages, hidden money lines included";
}

TEST(OrderThreadViewTest, BubblesOwnNotesAndPhotos) {
  Session session("kulfi");
  struct Case {
    const char* viewer;
    std::size_t entry;  // in o1's timeline
    bool own, note, photo;
    const char* metaStart;
  };
  // "Own" depends on who is reading, while "note" and "photo" belong to the message. Entry 0 is
  // therefore a note for both viewers but own only for the owner, and entry 2 is the reverse case
  // for the photo.
  const Case cases[] = {
      {"owner", 0, true, true, false, "You · "},        // the owner's own text: a client note
      {"m-suresh", 0, false, true, false, "Meera · "},  // a client note whoever reads it
      {"m-suresh", 2, true, false, true, "You · "},     // his own photo
      {"owner", 2, false, false, true, "Suresh · "},
  };
  for (const Case& c : cases) {
    viewAs(session, c.viewer);
    const Json entry = timeline(session, "o1")["entries"][c.entry];
    const std::string where = std::string(c.viewer) + " #" + std::to_string(c.entry);
    ASSERT_EQ(entry["kind"], "bubble") << where;
    EXPECT_EQ(entry["own"], c.own) << where;
    EXPECT_EQ(entry["note"], c.note) << where;
    // Without a photo the field is null, not an empty string.
    EXPECT_EQ(entry["photo"], c.photo ? Json("📷 photo") : Json(nullptr)) << where;
    EXPECT_EQ(entry["meta"].get<std::string>().rfind(c.metaStart, 0), 0u) << where << ": " << entry["meta"];
  }
  viewAs(session, "owner");
  const Json handoff = timeline(session, "o1")["entries"][1];
  EXPECT_EQ(handoff["text"], "handed to Confirmed");
  // Read by the owner, who made this hand-off, the line still gives the name, unlike a bubble.
  EXPECT_EQ(handoff["who"].get<std::string>().rfind("Meera · ", 0), 0u) << "hand-off lines never say You";
}

TEST(OrderThreadViewTest, TimelineInTimeOrderWithRequestsAfterMessagesOfTheSameInstant) {
  auto dataset = reducing::sampleJson("kulfi");
  // Keys follow the place in the stored message list, not the time. The message of 30 days ago is
  // added second and stays m1, although it is shown first. The reference remains valid below
  // because only the requests list grows.
  auto& messages = dataset["orders"][5]["messages"];  // o6, one message at -2h
  messages.push_back({{"kind", "text"}, {"author", "Lata"}, {"at", "-30d"}, {"text", "old"}});
  messages.push_back({{"kind", "text"}, {"author", "Ravi"}, {"at", "-1h"}, {"text", "same instant"}});
  dataset["requests"].push_back({{"id", "r9"}, {"byMemberId", "m-ravi"}, {"kind", "other"}, {"text", "late"},
                                 {"urgent", true}, {"orderId", "o6"}, {"status", "pending"}, {"at", "-1h"}});
  dataset["requests"].push_back({{"id", "r8"}, {"byMemberId", "m-ravi"}, {"kind", "other"}, {"text", "early"},
                                 {"urgent", false}, {"orderId", "o6"}, {"status", "pending"}, {"at", "-5h"}});
  Session session(dataset);
  const Json entries = timeline(session, "o6")["entries"];
  std::vector<std::string> keys = field(entries, "key");
  // By age: 30 days, 5 hours, 2 hours, then the two at 1 hour, where the message goes before the
  // request.
  EXPECT_EQ(keys, (std::vector<std::string>{"m1", "r:r8", "m0", "m2", "r:r9"}));
  EXPECT_EQ(entries[4]["card"]["compact"], true);
  EXPECT_EQ(entries[4]["card"]["label"], "Delivery · R9") << "no order code inside the order's own thread";
}

TEST(OrderThreadViewTest, RequestsFallBetweenTheLinesOfAThreadInTimeOrder) {
  auto dataset = reducing::sampleJson("kulfi");
  auto& messages = dataset["orders"][5]["messages"];  // o6, one message at -2h
  messages.push_back({{"kind", "text"}, {"author", "Ravi"}, {"at", "-1h"}, {"text", "same instant"}});
  messages.push_back({{"kind", "text"}, {"author", "Lata"}, {"at", "-1h"}, {"text", "same instant, later line"}});
  messages.push_back({{"kind", "text"}, {"author", "Lata"}, {"at", "-10m"}, {"text", "newest"}});
  // The first element is spelled out as a pair so that the type of the whole list can be deduced.
  for (const auto& [id, at] : {std::pair{"r9", "-1h"}, {"r8", "-3h"}, {"r7", "-30m"}, {"r6", "-1h"}}) {
    dataset["requests"].push_back({{"id", id}, {"byMemberId", "m-ravi"}, {"kind", "other"}, {"text", id},
                                   {"urgent", false}, {"orderId", "o6"}, {"status", "pending"}, {"at", at}});
  }
  Session session(dataset);
  // Four entries share the instant one hour back. Messages m1 and m2 keep their stored order and
  // come first, then r9 and r6 in the order they were added, not by id. The others fall in by
  // time: r8 at three hours, r7 at thirty minutes, m3 at ten.
  EXPECT_EQ(field(timeline(session, "o6")["entries"], "key"),
            (std::vector<std::string>{"r:r8", "m0", "m1", "m2", "r:r9", "r:r6", "r:r7", "m3"}));
}

TEST(OrderThreadViewTest, WindowOfTheNewestEntries) {
  Session session("kulfi");
  const Json all = timeline(session, "o4");
  // The limit counts from the newest end but keeps time order, so the two entries equal the last
  // two of the full list, keys included. The total still counts everything, which tells the page
  // that older entries remain.
  const Json newest = timeline(session, "o4", {{"limit", 2}});
  EXPECT_EQ(newest["total"], all["total"]);
  ASSERT_EQ(newest["entries"].size(), 2u);
  EXPECT_EQ(newest["entries"][0], all["entries"][all["entries"].size() - 2]);
  EXPECT_EQ(newest["entries"][1], all["entries"].back());
  // A limit beyond the number of entries gives the complete timeline.
  EXPECT_EQ(timeline(session, "o4", {{"limit", 99}}), all);
  EXPECT_EQ(timeline(session, "o4", {{"limit", "two"}}), all) << "a limit that is no count is ignored";
}

TEST(OrderThreadViewTest, UnknownOrderIsNotFound) {
  Session session("kulfi");
  // An unknown id, an id of the wrong type, no id, and params that are not even an object all end
  // in the same answer, without an exception.
  for (const Json& params : {Json{{"orderId", "o404"}}, Json{{"orderId", 3}}, Json::object(), Json::array()}) {
    EXPECT_EQ(view(session.state(), "orderThread", params), (Json{{"found", false}})) << params;
    EXPECT_EQ(view(session.state(), "orderTimeline", params), (Json{{"found", false}})) << params;
  }
}

TEST(OrderThreadViewTest, ClientGoneLeavesTheNameEmpty) {
  auto dataset = reducing::sampleJson("kulfi");
  // The order points to a client that is not in the dataset. It still loads and draws, with the
  // separator kept and nothing after it.
  dataset["orders"][0]["clientId"] = "c-gone";
  Session session(dataset);
  EXPECT_EQ(thread(session, "o1")["title"], "MKH·01 · ");
}

TEST(OrderThreadViewTest, TrackingBarStaysWithinItsTrack) {
  // The percentage is held between 0 and 100 when drawn: 140 shows as 100, -3 as 0, and 55 passes
  // unchanged.
  for (const auto& [pct, shown] : {std::pair{55.0, 55.0}, {140.0, 100.0}, {-3.0, 0.0}}) {
    auto dataset = reducing::sampleJson("kulfi");
    dataset["orders"][2]["track"]["pct"] = pct;
    Session session(dataset);
    EXPECT_EQ(thread(session, "o3")["track"]["pct"].get<double>(), shown) << pct;
  }
}

}  // namespace
}  // namespace ondaro
