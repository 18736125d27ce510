/*
 * Checks which view the team channels screen opens and what the rows of the team list say. The
 * teamChannels model chooses between channel, split and list from the viewer, the team named in
 * the route and the width of the window. The teamList model gives each team a members line, a
 * preview of the last message, its time and an unread count. The tests change the sample data as
 * JSON before a Session is built from it, or apply actions afterwards, and then read the models.
 */
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

// Finds a row by team id, so that a test does not depend on the order of the rows. Without a match
// the result is a null Json.
Json rowOf(const Json& list, const std::string& teamId) {
  for (const Json& row : list["rows"]) {
    if (row["teamId"] == teamId) return row;
  }
  return Json();
}

// A row with nothing unread holds null and not a count of zero, so null has to be turned into 0
// before the count is read.
int unreadOf(const Json& row) { return row["unread"].is_null() ? 0 : row["unread"]["count"].get<int>(); }

TEST(TeamChannelsViewTest, WhichViewByPersonaAndWidth) {
  struct Case {
    const char* viewer;
    const char* routeTeamId;
    bool wide;
    const char* view;
    Json teamId;
    bool root;
  };
  // root is true for a member, who is shown the own team's channel, and false for the owner. An
  // unknown team in the route is passed on as it is, since this model only chooses the view.
  const Case cases[] = {
      // A member always gets the own team's channel, whatever the route names.
      {"m-suresh", "", false, "channel", "kitchen", true},
      {"m-suresh", "delivery", true, "channel", "kitchen", true},
      {"m-ravi", "accounts", false, "channel", "delivery", true},
      // The owner's wide window opens the first team without a team in the route.
      {"owner", "", true, "split", "kitchen", false},
      {"owner", "delivery", true, "split", "delivery", false},
      {"owner", "", false, "list", nullptr, false},
      {"owner", "delivery", false, "channel", "delivery", false},
      {"owner", "nowhere", false, "channel", "nowhere", false},
  };
  for (const Case& c : cases) {
    // Every case gets a new session, so the viewer of one case does not carry over to the next.
    Session session("kulfi");
    session.apply(SetViewer{c.viewer});
    const Json shown = view(session.state(), "teamChannels", {{"teamId", c.routeTeamId}, {"wide", c.wide}});
    const std::string where = std::string(c.viewer) + " at /teams/" + c.routeTeamId + (c.wide ? " wide" : " narrow");
    EXPECT_EQ(shown["view"], c.view) << where;
    EXPECT_EQ(shown["teamId"], c.teamId) << where;
    EXPECT_EQ(shown["root"], c.root) << where;
  }
}

TEST(TeamChannelsViewTest, WideWindowWithoutTeamsSelectsNone) {
  auto dataset = reducing::sampleJson("kulfi");
  dataset["teams"] = Json::array();
  Session session(dataset);
  // With no team in the route a wide window would open the first team, but here there is none, so
  // the id is null.
  EXPECT_TRUE(view(session.state(), "teamChannels", {{"wide", true}})["teamId"].is_null());
  EXPECT_TRUE(view(session.state(), "teamList")["rows"].empty());
}

TEST(TeamChannelsViewTest, AMemberWhoseTeamIsGoneFindsNoChannel) {
  auto dataset = reducing::sampleJson("kulfi");
  // The first member of the sample is m-suresh, who becomes the viewer below. The team id now
  // points to no team.
  dataset["members"][0]["teamId"] = "gone";
  Session session(dataset);
  session.apply(SetViewer{"m-suresh"});
  const Json shown = view(session.state(), "teamChannels", {{"teamId", "kitchen"}, {"wide", true}});
  EXPECT_EQ(shown["view"], "channel");
  EXPECT_EQ(shown["teamId"], "gone") << "the own team, not the one the route names";
  // teamChannels still names the missing team, and it is the teamChannel model that reports it as
  // not found.
  EXPECT_EQ(view(session.state(), "teamChannel", {{"teamId", "gone"}})["found"], false);
}

TEST(TeamMembersLineTest, JoinedMembersOnly) {
  auto dataset = reducing::sampleJson("kulfi");
  dataset["teams"].push_back({{"id", "packing"}, {"name", "Packing"}, {"stageIds", Json::array()}});
  dataset["teams"].push_back({{"id", "stores"}, {"name", "Stores"}, {"stageIds", Json::array()}});
  dataset["teams"].push_back({{"id", "tasting"}, {"name", "Tasting"}, {"stageIds", Json::array()}});
  // Adds a member to the JSON, so the calls have to come before the Session is built from it.
  const auto join = [&](const char* id, const char* name, const char* team, bool pending) {
    dataset["members"].push_back({{"id", id}, {"name", name}, {"teamId", team}, {"pending", pending}});
  };
  join("m-p1", "Farah", "stores", true);
  join("m-t1", "Gita", "tasting", false);
  join("m-t2", "Hari", "tasting", true);
  join("m-t3", "Isha", "tasting", false);
  join("m-k3", "Jaya", "kitchen", false);
  Session session(dataset);
  // The line names the first joined member and counts the other joined ones. Gita and Isha give
  // "Gita +1", with Hari skipped as pending, and a single member such as Ravi gets no number.
  const std::pair<const char*, const char*> cases[] = {
      {"kitchen", "Suresh +2"},       // three joined members
      {"delivery", "Ravi"},           // Imran is still pending
      {"packing", "No members yet"},  // nobody at all
      {"stores", "No members yet"},   // only a pending member
      {"tasting", "Gita +1"},         // two joined, one pending between them
  };
  const Json list = view(session.state(), "teamList");
  for (const auto& [teamId, line] : cases) EXPECT_EQ(rowOf(list, teamId)["members"], line) << teamId;
}

TEST(TeamListViewTest, RowsOfTheKulfiTeamsForTheOwner) {
  Session session("kulfi");
  const Json list = view(session.state(), "teamList", {{"selectedTeamId", "delivery"}});
  EXPECT_EQ(field(list["rows"], "name"), (Texts{"Kitchen", "Delivery", "Accounts"}));

  const Json kitchen = list["rows"][0];
  EXPECT_EQ(kitchen["path"], "/teams/kitchen");
  EXPECT_EQ(kitchen["selected"], false);
  EXPECT_EQ(kitchen["avatar"]["initials"], "K");
  // The preview starts with the author, who reads as "You" when it is the viewer. Only the
  // beginning is compared, so the rest of the message stays open.
  EXPECT_EQ(kitchen["preview"].get<std::string>().rfind("You: Yes, start tonight.", 0), 0u) << kitchen["preview"];
  EXPECT_TRUE(kitchen["unread"].is_null()) << "the owner's own message is the last";
  EXPECT_FALSE(kitchen["when"].is_null());

  const Json delivery = list["rows"][1];
  EXPECT_EQ(delivery["selected"], true);
  EXPECT_EQ(delivery["preview"].get<std::string>().rfind("Ravi: Scooter 2", 0), 0u) << delivery["preview"];
  // The sample's delivery channel also shows a request, r2, but only Ravi's message counts as
  // unread.
  EXPECT_EQ(delivery["unread"], (Json{{"count", 1}, {"label", "1 unread"}}));
  EXPECT_EQ(delivery["when"], "Yesterday");

  const Json accounts = list["rows"][2];
  // A team without messages gets a fixed text as its preview, and its time and unread count are
  // null.
  EXPECT_EQ(accounts["preview"], "No messages yet");
  EXPECT_TRUE(accounts["when"].is_null());
  EXPECT_TRUE(accounts["unread"].is_null());
}

TEST(TeamListViewTest, PreviewNamesTheAuthorAndIgnoresRequests) {
  Session session("kulfi");
  // The message and the request have to be made as Suresh and the list read as the owner, because
  // a viewer's own message does not count as unread.
  session.apply(SetViewer{"m-suresh"});
  session.apply(R"({"type": "SEND_CHANNEL", "teamId": "kitchen", "text": "Freezer 2 is humming again"})");
  session.apply(R"({"type": "ADD_REQUEST", "text": "New gasket", "detail": "", "amountPaise": 0, "urgent": false, "orderId": ""})");
  session.apply(SetViewer{"owner"});
  const Json kitchen = rowOf(view(session.state(), "teamList"), "kitchen");
  EXPECT_EQ(kitchen["preview"], "Suresh: Freezer 2 is humming again") << "a later request takes no part in the row";
  // The kitchen had nothing unread for the owner at the start, so the 1 is Suresh's message alone.
  EXPECT_EQ(unreadOf(kitchen), 1);
  // The seen key is "c:" and the team id. It is set while the owner is the viewer, whose row is
  // read next.
  session.apply(R"({"type": "SET_SEEN", "key": "c:kitchen"})");
  EXPECT_TRUE(rowOf(view(session.state(), "teamList"), "kitchen")["unread"].is_null());
}

TEST(TeamListViewTest, HostileTextStaysInsideItsPartOfThePreview) {
  Session session("kulfi");
  // The name is allowed, since override has a special meaning only in the declaration of a member
  // function.
  const std::string override = "\u202Eevil";
  session.apply(SetViewer{"m-ravi"});
  session.apply(SendChannel{"delivery", override});
  session.apply(SetViewer{"owner"});
  // The text sits between U+2068, which opens a directional isolate, and U+2069, which closes it.
  // That confines the right-to-left override to the message, and the author's name in front stays
  // outside the pair.
  EXPECT_EQ(rowOf(view(session.state(), "teamList"), "delivery")["preview"], "Ravi: \u2068" + override + "\u2069");
}

}  // namespace
}  // namespace ondaro
