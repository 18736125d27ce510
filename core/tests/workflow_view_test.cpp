/*
 * Checks the "workflow" view, which draws each stage as a card and tells the page what its
 * controls should send next. The tests close that loop: they draw the view, take a value such as
 * addAfterId or nextTeamId from it, put it into an action for Session::apply, and draw again to
 * see the result. A model already drawn does not follow the session, so the order of draw, apply
 * and redraw matters. Cards are found by stage id, which stays the same when a stage is renamed or
 * moved.
 */
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

Json workflow(const AppState& state) { return view(state, "workflow"); }

// Throws for an unknown id, so a missing card ends the test with its id instead of comparing
// against null values.
Json cardOf(const Json& model, const std::string& id) {
  for (const Json& card : model["cards"]) {
    if (card["id"] == id) return card;
  }
  throw std::runtime_error("no card for " + id);
}

TEST(WorkflowViewTest, KulfiStageLine) {
  Session session("kulfi");
  const Json model = workflow(session.state());
  EXPECT_EQ(field(model["cards"], "name"), (Texts{"New", "Confirmed", "Making", "Ready", "Delivered", "Billed", "Paid"}));
  std::vector<int> positions;
  // Positions count from 1, while the cards array is indexed from 0.
  for (const Json& card : model["cards"]) positions.push_back(card["position"]);
  EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

  const Json confirmed = cardOf(model, "confirmed");
  EXPECT_EQ(confirmed["locked"], false);
  EXPECT_EQ(confirmed["nameLabel"], "Stage name");
  EXPECT_EQ(confirmed["chip"], "Done by Kitchen · tap to change");
  // The chip names the current team, and this is the one a press would hand the stage to: after
  // Kitchen comes Delivery.
  EXPECT_EQ(confirmed["nextTeamId"], "delivery");
  EXPECT_EQ(confirmed["removeLabel"], "Remove Confirmed");
  EXPECT_EQ(confirmed["moveUpLabel"], "Move up");
  EXPECT_EQ(confirmed["moveDownLabel"], "Move down");
  EXPECT_FALSE(confirmed.contains("lockLine"));
  // New stages go in front of delivered, so the stage to add after is the one now standing before
  // it.
  EXPECT_EQ(model["addAfterId"], "ready");
}

TEST(WorkflowViewTest, LockedStagesShowTheirLockWord) {
  Session session("kulfi");
  const Json model = workflow(session.state());
  struct Case {
    const char* id;
    const char* title;
    const char* line;
  };
  for (const Case& c : {Case{"new", "Locked · intake", "Done by you (Owner) · locked intake stage — rename ok, can't remove"},
                        Case{"delivered", "Locked · billing", "Done by Delivery · locked billing stage — rename ok, can't remove"},
                        Case{"billed", "Locked · billing", "Done by Accounts · locked billing stage — rename ok, can't remove"},
                        Case{"paid", "Locked · billing", "Done by Accounts · locked billing stage — rename ok, can't remove"}}) {
    const Json card = cardOf(model, c.id);
    EXPECT_EQ(card["locked"], true) << c.id;
    EXPECT_EQ(card["nameLabel"], "Locked stage name") << c.id;
    EXPECT_EQ(card["lockTitle"], c.title) << c.id;
    EXPECT_EQ(card["lockLine"], c.line) << c.id;
    // Locked cards leave the control fields out altogether, so the test asks whether the keys
    // exist rather than what they hold.
    EXPECT_FALSE(card.contains("chip") || card.contains("removeLabel")) << c.id << " offers controls";
  }
}

// The added stage goes just before delivered, wherever delivered now stands.
TEST(WorkflowViewTest, AddedStageLandsBeforeDelivered) {
  Session session("kulfi");
  // The place comes from the view, as it would for the page. The dumped text is a temporary that
  // lives until apply returns, so passing its c_str() is valid.
  session.apply(Json{{"type", "STAGE_ADD"}, {"name", "New stage"}, {"afterId", workflow(session.state())["addAfterId"]}}
                    .dump()
                    .c_str());
  Json model = workflow(session.state());
  EXPECT_EQ(field(model["cards"], "name"),
            (Texts{"New", "Confirmed", "Making", "Ready", "New stage", "Delivered", "Billed", "Paid"}));
  // Index 4 is the added stage. It belongs to no team yet, so the owner does it, and the first
  // press would give it to Kitchen.
  EXPECT_EQ(model["cards"][4]["chip"], "Done by you (Owner) · tap to change");
  EXPECT_EQ(model["cards"][4]["nextTeamId"], "kitchen");


  // A fresh session, as the first one now has an extra stage. Moving ready one step down swaps it
  // with delivered, which leaves making in front of delivered.
  Session moved("kulfi");
  moved.apply(R"({"type": "STAGE_MOVE", "id": "ready", "dir": 1})");
  model = workflow(moved.state());
  EXPECT_EQ(model["cards"][3]["name"], "Delivered");
  EXPECT_EQ(model["addAfterId"], "making");
}

// Pressing the chip walks the stage from the owner through every team and back.
TEST(WorkflowViewTest, ChipCyclesThroughTheTeams) {
  reducing::Json dataset = reducing::sampleJson("kulfi");
  // Two teams make a cycle of three stops. Neither lists making, so it starts with the owner and
  // the third press brings it back there.
  dataset["teams"] = reducing::Json::parse(R"([{"id": "kitchen", "name": "Kitchen", "stageIds": ["confirmed"]},
                                               {"id": "delivery", "name": "Delivery", "stageIds": ["delivered"]}])");
  Session session(dataset);
  const std::size_t logBefore = session.state().log.size();
  Texts owners;
  for (int press = 0; press < 3; ++press) {
    // The card is drawn anew for each press, since nextTeamId depends on the team the previous
    // press set.
    const Json card = cardOf(workflow(session.state()), "making");
    session.apply(Json{{"type", "STAGE_TEAM"}, {"id", "making"}, {"teamId", card["nextTeamId"]}}.dump().c_str());
    owners.push_back(cardOf(workflow(session.state()), "making")["chip"]);
  }
  EXPECT_EQ(owners, (Texts{"Done by Kitchen · tap to change", "Done by Delivery · tap to change",
                           "Done by you (Owner) · tap to change"}));
  // Every press leaves one log entry, also the one that returns the stage to the owner.
  EXPECT_EQ(session.state().log.size(), logBefore + 3);
}

TEST(WorkflowViewTest, HostileNamesStayText) {
  Session session("kulfi");
  // Markup, text direction controls, 2000 letters and an emoji: each name has to come back
  // unchanged, neither escaped nor shortened, both alone and inside the remove label.
  const std::string names[] = {"<img src=x onerror=alert(1)>", "\u202Eevil\u202C", std::string(2000, 'w'), "🍦 Freezer"};
  for (const std::string& name : names) {
    session.apply(Json{{"type", "STAGE_RENAME"}, {"id", "making"}, {"name", name}}.dump().c_str());
    const Json card = cardOf(workflow(session.state()), "making");
    EXPECT_EQ(card["name"], name);
    EXPECT_NE(card["removeLabel"].get<std::string>().find(name), std::string::npos);
  }
  // A name is never turned blank: the field goes on showing the last one.
  session.apply(R"({"type": "STAGE_RENAME", "id": "making", "name": "  "})");
  // The last name of the loop is still in place, because the rename to two spaces changed nothing.
  EXPECT_EQ(cardOf(workflow(session.state()), "making")["name"], "🍦 Freezer");
}

}  // namespace
}  // namespace ondaro
