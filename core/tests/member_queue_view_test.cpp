/*
 * Checks the queue a team member sees: which orders it holds, what a card shows and which step its
 * button offers. A test opens a session on a sample, makes a member the viewer, may apply actions,
 * and reads the view back as JSON, so the path from action through state to view is covered. The
 * viewer belongs to the session's state and stays until the next SetViewer, which is why some
 * tests call view directly after an earlier switch. Expected order ids and labels rest on the
 * sample data.
 */
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace ondaro {
namespace {

using namespace viewing;

// Leaves the session switched to this viewer, so a later plain call to view still reads the same
// member's queue.
Json queueOf(Session& session, const char* viewer, Json params = Json::object()) {
  session.apply(SetViewer{viewer});
  return view(session.state(), "memberQueue", params);
}

// The next-step labels of a queue's cards, "" where a card has no button.
Texts labels(const Json& queue) {
  Texts texts;
  // The empty entry keeps labels and cards at the same index, so the two lists can be compared
  // side by side.
  for (const Json& card : queue["cards"]) texts.push_back(card["nextStep"].is_null() ? "" : card["nextStep"]["label"]);
  return texts;
}

// Every joined member of both samples: which orders the queue holds, in the state's
// order, and which of them the member can move on.
TEST(MemberQueueViewTest, EachMembersQueueOnBothSamples) {
  struct Case {
    const char* sample;
    const char* viewer;
    Texts orders;
    Texts labels;
  };
  const Case cases[] = {
      // The kitchen acts on all but the new order, which it only watches coming.
      {"kulfi", "m-suresh", {"o1", "o2", "o3", "o6"},
       {"Done — move to Ready", "Done — move to Making", "Done — move to Delivered", ""}},
      {"kulfi", "m-lata", {"o1", "o2", "o3", "o6"},
       {"Done — move to Ready", "Done — move to Making", "Done — move to Delivered", ""}},
      {"kulfi", "m-ravi", {"o1", "o2", "o3", "o6", "o8"}, {"", "", "", "", "Mark billed"}},
      // Accounts owns the last stage: every live order is in its queue, the paid one without a step.
      {"kulfi", "m-anjali", {"o1", "o2", "o3", "o4", "o5", "o6", "o8"}, {"", "", "", "Payments", "", "", ""}},
      {"tiffin", "m-kavita", {"o1", "o2", "o3"}, {"", "Done — move to Packed", "Done — move to Out for delivery"}},
      {"tiffin", "m-ramesh", {"o1", "o2", "o3"}, {"", "Done — move to Packed", "Done — move to Out for delivery"}},
      {"tiffin", "m-sachin", {"o1", "o2", "o3", "o4", "o5"}, {"", "", "", "Done — move to Delivered", "Mark billed"}},
      {"tiffin", "m-pooja", {"o1", "o2", "o3", "o4", "o5", "o6", "o7"}, {"", "", "", "", "", "Payments", ""}},
  };
  for (const Case& c : cases) {
    // A fresh session for each case keeps the viewer of one case from reaching the next.
    Session session(c.sample);
    const Json queue = queueOf(session, c.viewer);
    const std::string where = std::string(c.sample) + " " + c.viewer;
    EXPECT_EQ(field(queue["cards"], "orderId"), c.orders) << where;
    EXPECT_EQ(labels(queue), c.labels) << where;
    // With no limit given, the total must equal the number of cards. The front() below needs every
    // case to list at least one order.
    EXPECT_EQ(queue["total"], c.orders.size()) << where;
    EXPECT_EQ(queue["firstPath"], "/order/" + c.orders.front()) << where;
  }
}

TEST(MemberQueueViewTest, HeaderAndCardOfAnOrderTheTeamWorksOn) {
  Session session("kulfi");
  const Json queue = queueOf(session, "m-suresh", {{"orderId", "o1"}});
  EXPECT_EQ(queue["title"], "Suresh — my queue");
  EXPECT_EQ(queue["sub"], "Orders that involve Kitchen — act when it's your stage.");

  const Json& card = queue["cards"][0];
  EXPECT_EQ(card["client"], "Hotel Sahyadri Grand");
  // A name of three words still gives two letters, taken here from the first two.
  EXPECT_EQ(card["avatar"]["initials"], "HS");
  EXPECT_EQ(card["code"], "MKH·01");
  EXPECT_EQ(card["title"], session.order("o1").title);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the wording of the date open.
  EXPECT_EQ(card["due"].get<std::string>().rfind("due ", 0), 0u);
  EXPECT_EQ(card["stamp"], (Json{{"tone", "accent"}, {"text", "Making"}}));
  EXPECT_EQ(card["path"], "/order/o1");
  // The order stands in Making, so the move names the stage after it, which the card's button
  // needs no further lookup to find.
  EXPECT_EQ(card["nextStep"]["move"], (Json{{"orderId", "o1"}, {"toStageId", "ready"}}));
  EXPECT_EQ(card["nextStep"]["opensBilling"], false);
}

TEST(MemberQueueViewTest, OnlyTheRoutesOrderIsMarked) {
  Session session("kulfi");
  const auto marked = [&](const char* orderId) {
    const Json queue = queueOf(session, "m-suresh", {{"orderId", orderId}});
    std::vector<bool> flags;
    for (const Json& card : queue["cards"]) flags.push_back(card["selected"]);
    return flags;
  };
  // One flag per card in queue order: o2 is the second card, so only the second flag is set.
  EXPECT_EQ(marked("o2"), (std::vector<bool>{false, true, false, false}));
  // An order outside the queue (kept in the route across a persona switch) marks nothing.
  EXPECT_EQ(marked("o5"), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(marked(""), (std::vector<bool>{false, false, false, false}));
}

TEST(MemberQueueViewTest, BillingStepsOpenTheSheetInsteadOfMoving) {
  Session session("kulfi");
  // Index 4 is o8, the last card of this queue; its step carries no move, so the billing flag
  // alone tells what the button does.
  const Json ravi = queueOf(session, "m-ravi")["cards"][4];
  EXPECT_EQ(ravi["nextStep"]["opensBilling"], true);
  EXPECT_TRUE(ravi["nextStep"]["move"].is_null());
  // Index 3 is o4, the one card in this queue that has a "Payments" step.
  const Json anjali = queueOf(session, "m-anjali")["cards"][3];
  EXPECT_EQ(anjali["nextStep"]["label"], "Payments");
  EXPECT_EQ(anjali["nextStep"]["opensBilling"], true) << "o4 still owes money";
}

TEST(MemberQueueViewTest, ATeamThatOwnsNoStageHasAnEmptyQueue) {
  auto dataset = reducing::sampleJson("kulfi");
  // The dataset is changed before the session loads it. The stages themselves remain, but this
  // team owns none, so no order involves it.
  dataset["teams"][1]["stageIds"] = Json::array();  // Delivery
  Session session(dataset);
  const Json queue = queueOf(session, "m-ravi");
  EXPECT_TRUE(queue["cards"].empty());
  EXPECT_EQ(queue["total"], 0);
  EXPECT_TRUE(queue["firstPath"].is_null());
  EXPECT_EQ(queue["sub"], "Orders that involve Delivery — act when it's your stage.");
}

TEST(MemberQueueViewTest, QueueFollowsTheOrdersAsTheyMove) {
  Session session("kulfi");
  session.apply(SetViewer{"m-suresh"});
  // The team's last stage: the order moves on to Delivery and leaves the queue.
  session.apply(R"({"type": "MOVE_STAGE", "orderId": "o3", "toStageId": "delivered"})");
  // An earlier stage: the order stays, one stage on.
  session.apply(R"({"type": "MOVE_STAGE", "orderId": "o2", "toStageId": "making"})");
  // The viewer is still m-suresh from the start of the test, so no switch is needed.
  Json queue = view(session.state(), "memberQueue");
  EXPECT_EQ(field(queue["cards"], "orderId"), (Texts{"o1", "o2", "o6"}));
  EXPECT_EQ(queue["cards"][1]["stamp"]["text"], "Making");
  EXPECT_EQ(queue["cards"][1]["nextStep"]["label"], "Done — move to Ready");

  // Creating and cancelling are applied with the owner as viewer; queueOf below switches back to
  // the member.
  session.apply(SetViewer{"owner"});
  session.apply(R"({"type": "CREATE_ORDER", "clientName": "Hotel Sahyadri Grand", "title": "Pista kulfi", "valuePaise": 100000, "due": 1765100000000})");
  session.apply(R"({"type": "CANCEL_ORDER", "orderId": "o6", "reason": "Called off", "paymentsChoice": "keep"})");
  queue = queueOf(session, "m-suresh");
  // Three cards were left after the moves; one order is added and o6 goes, which makes three
  // again. Asserted because the cards are indexed below.
  ASSERT_EQ(queue["cards"].size(), 3u);
  EXPECT_EQ(queue["cards"][0]["title"], "Pista kulfi") << "a new order shows at the top";
  EXPECT_EQ(queue["firstPath"], queue["cards"][0]["path"]);
  EXPECT_EQ(field(queue["cards"], "orderId")[2], "o2") << "the cancelled o6 is gone";
}

// Handing the team's last stage to another team shortens the queue at once, though no
// order changed.
TEST(MemberQueueViewTest, QueueFollowsTheStagesTheTeamOwns) {
  Session session("kulfi");
  // The queue before the change, to show that o3 was in it.
  EXPECT_EQ(field(queueOf(session, "m-suresh")["cards"], "orderId"), (Texts{"o1", "o2", "o3", "o6"}));
  session.apply(R"({"type": "STAGE_TEAM", "id": "ready", "teamId": "delivery"})");
  const Json queue = view(session.state(), "memberQueue");
  // o3 stands in the stage handed over, so it leaves. o6 has yet to reach the team's remaining
  // stage, so it stays without a step.
  EXPECT_EQ(field(queue["cards"], "orderId"), (Texts{"o1", "o2", "o6"}));
  // o1 can still be moved to Ready although another team now owns that stage: the step depends on
  // who owns the order's current stage.
  EXPECT_EQ(labels(queue), (Texts{"Done — move to Ready", "Done — move to Making", ""}));
}

TEST(MemberQueueViewTest, LimitDrawsTheTopCardsAndCountsThemAll) {
  Session session("kulfi");
  const Json queue = queueOf(session, "m-anjali", {{"limit", 2}});
  EXPECT_EQ(field(queue["cards"], "orderId"), (Texts{"o1", "o2"}));
  // The total counts the whole queue, not the two cards drawn.
  EXPECT_EQ(queue["total"], 7);
  EXPECT_EQ(queueOf(session, "m-anjali", {{"limit", "all"}})["cards"].size(), 7u) << "a limit that is no count is ignored";
}

TEST(MemberQueueViewTest, OwnerHasNoQueue) {
  Session session("kulfi");
  // No SetViewer is applied, because a session starts with the owner as viewer.
  const Json queue = view(session.state(), "memberQueue");
  EXPECT_TRUE(queue["cards"].empty());
  EXPECT_TRUE(queue["firstPath"].is_null());
}

}  // namespace
}  // namespace ondaro
