/*
 * Checks the JSON models that view() builds for a team channel's head and timeline, the broadcast
 * sheet and the notification rules. The tests open a Session on sample data, in places apply
 * actions to it, and compare the model read afterwards. SetViewer changes the persona for the
 * steps that follow, which decides who a later request comes from and which messages count as the
 * viewer's own. The expected names, counts and entry keys rest on the records of the sample, so a
 * change there shifts them.
 */
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

// params is taken by value, so the team id goes into a copy, and a caller passes only the extra
// settings, such as a limit.
Json timeline(const Session& session, const std::string& teamId, Json params = Json::object()) {
  params["teamId"] = teamId;
  return view(session.state(), "channelTimeline", params);
}

TEST(TeamChannelViewTest, HeaderOfAMembersOwnChannelAndOfAnOpenedOne) {
  Session session("kulfi");
  // With root set, the label carries the team and business names and the title is just "Team".
  // Without it, as for delivery below, the label is null, the team's name becomes the title and
  // the business name moves to the sub line.
  const Json root = view(session.state(), "teamChannel", {{"teamId", "kitchen"}, {"root", true}});
  EXPECT_EQ(root["head"], (Json{{"label", "Kitchen · Matka Kulfi House"}, {"title", "Team"}, {"sub", "Suresh +1"}}));
  EXPECT_EQ(root["seenKey"], "c:kitchen");
  EXPECT_EQ(root["placeholder"], "Message Kitchen…");

  const Json opened = view(session.state(), "teamChannel", {{"teamId", "delivery"}});
  EXPECT_EQ(opened["head"], (Json{{"label", nullptr}, {"title", "Delivery"}, {"sub", "Ravi · Matka Kulfi House"}}));
}

TEST(TeamChannelViewTest, UnknownTeamIsNotFound) {
  Session session("kulfi");
  // Ids match exactly, so an empty id and one in capitals count as unknown too. Both views then
  // answer with found alone and no other field.
  for (const char* teamId : {"nowhere", "", "KITCHEN"}) {
    EXPECT_EQ(view(session.state(), "teamChannel", {{"teamId", teamId}}), (Json{{"found", false}})) << teamId;
    EXPECT_EQ(timeline(session, teamId), (Json{{"found", false}})) << teamId;
  }
}

// Messages and the team members' requests in time order; at the same instant the
// message comes first.
TEST(TeamChannelViewTest, TimelineMergesMessagesAndTheTeamsRequests) {
  Session session("kulfi");
  const std::pair<const char*, Texts> cases[] = {
      {"kitchen", {"r:r3", "m0", "m1", "r:r1"}},  // r3 two days ago, r1 after both messages
      {"delivery", {"m0", "r:r2"}},               // Ravi's message and request share their instant
      {"accounts", {}},
  };
  // The key tells where an entry comes from: "m" and a position for a message, "r:" and the id for
  // a request. total counts both kinds, which makes it 4 for the kitchen.
  for (const auto& [teamId, keys] : cases) {
    const Json model = timeline(session, teamId);
    EXPECT_EQ(field(model["entries"], "key"), keys) << teamId;
    EXPECT_EQ(model["total"], keys.size()) << teamId;
  }
  // Entry 3 is the last of the kitchen's four, the request r1.
  const Json card = timeline(session, "kitchen")["entries"][3]["card"];
  EXPECT_EQ(card["compact"], true);
  EXPECT_EQ(card["label"], "Kitchen · R1");
}

TEST(TeamChannelViewTest, ChannelWithOnlyRequests) {
  Session session("kulfi");
  // The action below names neither a member nor a team, so it is the viewer set here that makes
  // the request land in the accounts channel.
  session.apply(SetViewer{"m-anjali"});
  session.apply(R"({"type": "ADD_REQUEST", "text": "Receipt book", "detail": "", "amountPaise": 0, "urgent": false, "orderId": ""})");
  const Json model = timeline(session, "accounts");
  EXPECT_EQ(field(model["entries"], "key"), (Texts{"r:r100"}));
  // messageCount leaves requests out, unlike total, so it stays at 0 although the timeline has an
  // entry.
  EXPECT_EQ(model["messageCount"], 0);
}

TEST(TeamChannelViewTest, BroadcastCopiesAsEachPersonaSeesThem) {
  Session session("kulfi");
  // With delivery left out, the sheet's teamIds hold kitchen and accounts, and the broadcast is
  // sent to exactly the teams the sheet names.
  const Json sheet = view(session.state(), "broadcastSheet", {{"leftOut", {"delivery"}}, {"text", "Festival week"}});
  session.apply(BroadcastToTeams{"Festival week", sheet["teamIds"].get<std::vector<std::string>>()});

  struct Case {
    const char* viewer;
    const char* teamId;
    bool own;
    const char* metaStart;
  };
  const Case cases[] = {
      {"owner", "kitchen", true, "You · "},
      {"m-suresh", "kitchen", false, "Meera · "},
      {"m-anjali", "accounts", false, "Meera · "},
  };
  for (const Case& c : cases) {
    // The broadcast went out before the first change of viewer. The same copy therefore reads
    // "You" for the owner and "Meera" for the members.
    session.apply(SetViewer{c.viewer});
    const Json last = timeline(session, c.teamId)["entries"].back();
    EXPECT_EQ(last["text"], "Festival week") << c.viewer;
    EXPECT_EQ(last["bcast"], true) << c.viewer;
    EXPECT_EQ(last["own"], c.own) << c.viewer;
    // rfind() with position 0 can match only at the very start, so this tests the beginning of the
    // line and leaves the time after it open.
    EXPECT_EQ(last["meta"].get<std::string>().rfind(c.metaStart, 0), 0u) << c.viewer << ": " << last["meta"];
  }
  // Only the two chosen channels grew, and the copy is unread for their members.
  EXPECT_EQ(timeline(session, "delivery")["messageCount"], 1);
  EXPECT_EQ(timeline(session, "accounts")["messageCount"], 1);
  const std::pair<const char*, int> unread[] = {{"m-suresh", 2}, {"m-anjali", 1}, {"m-ravi", 0}};
  for (const auto& [viewer, count] : unread) {
    session.apply(SetViewer{viewer});
    // The badge is a text, and it is null rather than "0" when nothing is unread, which is what
    // m-ravi's count of 0 stands for.
    EXPECT_EQ(view(session.state(), "navigation", {{"path", "/"}})["entries"][1]["badge"],
              count ? Json(std::to_string(count)) : Json()) << viewer;
  }
}

TEST(TeamChannelViewTest, PhotoLinesShowTheirTextAndOwnMessagesAreMarked) {
  auto dataset = reducing::sampleJson("kulfi");
  // The message carries no member id, only the author's name, so own can be true for m-ravi only
  // by way of the name. Its time makes it the newest entry of the channel, which is why back()
  // finds it.
  dataset["channels"][1]["messages"].push_back(
      {{"kind", "photo"}, {"author", "Ravi"}, {"at", "-2h"}, {"text", "Tyre receipt"}});
  Session session(dataset);
  session.apply(SetViewer{"m-ravi"});
  const Json last = timeline(session, "delivery")["entries"].back();
  EXPECT_EQ(last["kind"], "bubble");
  EXPECT_TRUE(last["photo"].is_null());
  EXPECT_EQ(last["note"], false);
  EXPECT_EQ(last["own"], true);
  EXPECT_EQ(last["bcast"], false);
  EXPECT_EQ(last["text"], "Tyre receipt");
}

TEST(TeamChannelViewTest, HostileTextIsCarriedAsTyped) {
  Session session("kulfi");
  // Markup, a right-to-left override, a text of 2000 characters and emoji must all arrive
  // unchanged, neither escaped nor shortened.
  const std::string texts[] = {"<img src=x onerror=alert(1)>", "\u202Eevil", std::string(2000, 'w'), "🍦🔥"};
  for (const std::string& text : texts) session.apply(SendChannel{"kitchen", text});
  // The limit of 4 equals the number of texts sent, so the sample's own entries drop out and the
  // list can be compared as a whole.
  const Json entries = timeline(session, "kitchen", {{"limit", 4}})["entries"];
  EXPECT_EQ(field(entries, "text"), (Texts(std::begin(texts), std::end(texts))));
}

TEST(TeamChannelViewTest, WindowOfTheNewestEntries) {
  Session session("kulfi");
  const Json all = timeline(session, "kitchen");
  const Json newest = timeline(session, "kitchen", {{"limit", 1}});
  // total counts all four entries of the channel, whatever the limit, while entries holds just the
  // newest one.
  EXPECT_EQ(newest["total"], 4);
  ASSERT_EQ(newest["entries"].size(), 1u);
  EXPECT_EQ(newest["entries"][0], all["entries"].back());
}

TEST(BroadcastSheetViewTest, WordingAndWhenItSends) {
  Session session("kulfi");
  struct Case {
    Json leftOut;
    const char* text;
    const char* label;
    bool canSend;
    Texts teamIds;
  };
  // Sending needs both a chosen team and a text that is more than white space. A blank text turns
  // off canSend only, and the label and the teams stay as chosen. The teamIds keep the order of
  // the teams, not the order in which teams were left out.
  const Case cases[] = {
      {Json::array(), "Double batch", " Send to 3 teams", true, {"kitchen", "delivery", "accounts"}},
      {{"kitchen", "accounts"}, "Double batch", " Send to 1 team", true, {"delivery"}},
      {{"kitchen", "accounts", "delivery"}, "Double batch", " Send to 0 teams", false, {}},
      {Json::array(), "  \n ", " Send to 3 teams", false, {"kitchen", "delivery", "accounts"}},
      // An id that names no team leaves the choice as it is.
      {{"nowhere", 7}, "x", " Send to 3 teams", true, {"kitchen", "delivery", "accounts"}},
  };
  for (const Case& c : cases) {
    const Json sheet = view(session.state(), "broadcastSheet", {{"leftOut", c.leftOut}, {"text", c.text}});
    EXPECT_EQ(sheet["sendLabel"], c.label) << c.leftOut;
    EXPECT_EQ(sheet["canSend"], c.canSend) << c.leftOut << " " << c.text;
    EXPECT_EQ(sheet["teamIds"].get<Texts>(), c.teamIds) << c.leftOut;
  }
  const Json chips = view(session.state(), "broadcastSheet", {{"leftOut", {"delivery"}}})["chips"];
  EXPECT_EQ(field(chips, "name"), (Texts{"Kitchen", "Delivery", "Accounts"}));
  // A team that is left out keeps its chip and its place and is only switched off, so Delivery is
  // still at index 1.
  EXPECT_EQ(chips[1]["on"], false);
  EXPECT_EQ(chips[0]["on"], true);
}

TEST(NotificationRulesViewTest, EventsWithTheSettingsTheyOpenWith) {
  Session session("kulfi");
  const Json rules = view(session.state(), "notificationRules");
  EXPECT_EQ(field(rules["rows"], "event"), (Texts{"Client note logged", "Request filed", "Stage marked done",
                                                  "Payment received", "Team channel messages"}));
  // These values line up with the events above by position, so "Stage marked done" and "Team
  // channel messages" open with Digest. Off can be chosen, but no row starts with it.
  EXPECT_EQ(field(rules["rows"], "initial"), (Texts{"Ping", "Ping", "Digest", "Ping", "Digest"}));
  EXPECT_EQ(rules["settings"].get<Texts>(), (Texts{"Ping", "Digest", "Off"}));
}

}  // namespace
}  // namespace ondaro
