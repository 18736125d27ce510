/*
 * Checks which orders a member's queue holds, which button an order carries, how many queued
 * orders the badge counts, and what pressing the button does. All tests but the last start from
 * ordersState() and look at it as different viewers through viewedBy(). The queue is wider than
 * the buttons: a team watches orders from the first stage up to its own last one, but moves only
 * those standing in stages it lists. The last test runs the same selectors on the kulfi demo
 * dataset.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "load/initial_state.h"
#include "select/queue.h"
#include "select_fixture.h"

namespace ondaro {
namespace {

using fixture::billedAt;
using fixture::order;
using fixture::viewedBy;
using fixture::withPayments;

// Takes the order by value, so it marks a copy and fits inside the list below.
Order cancelled(Order order) {
  order.cancelled = true;
  return order;
}

// Orders listed out of stage order on purpose: the queue keeps the state's order.
AppState ordersState() {
  AppState state = fixture::workflowState();
  // “gone” is no stage of the workflow, so o-lost stands nowhere. o-billed-clear has paid 400 +
  // 600 against a bill of 1000 and owes nothing, while o-billed-due has no payment against its
  // 1000.
  state.orders = List<Order>{
      order("o-ready", "ready"),
      order("o-new", "new"),
      billedAt(order("o-billed-due", "billed", 1500), 1000),
      order("o-making", "making"),
      order("o-confirmed", "confirmed"),
      order("o-delivered", "delivered", 1000),
      withPayments(billedAt(order("o-billed-clear", "billed"), 1000), {400, 600}),
      withPayments(billedAt(order("o-paid", "paid"), 1000), {1000}),
      cancelled(order("o-cancelled", "making")),
      cancelled(order("o-removed", "gone")),
      order("o-lost", "gone"),
  };
  return state;
}

// Copies the ids, so the result outlives the state the pointers lead into. Comparing two results
// checks the sequence as well as the members.
std::vector<std::string> ids(const std::vector<const Order*>& orders) {
  std::vector<std::string> result;
  for (const Order* o : orders) result.push_back(o->id);
  return result;
}

// Returns a reference into the given state, which must outlive it. An unknown id throws, so a
// misspelt case fails instead of testing some other order.
const Order& find(const AppState& state, const std::string& id) {
  for (const Order& o : state.orders) {
    if (o.id == id) return o;
  }
  throw std::out_of_range(id);
}

// Suresh's team ends at Ready, so he gets the orders in New, Confirmed, Making and Ready; Ravi's
// team reaches one stage further and adds o-delivered. Cancelled orders and those in a stage that
// does not exist are in nobody's queue.
TEST(QueueOrdersTest, LiveOrdersFromTheFirstStageUpToTheTeamsLastStage) {
  const AppState state = ordersState();
  const std::vector<std::string> allLive{"o-ready",    "o-new",       "o-billed-due",   "o-making",
                                         "o-confirmed", "o-delivered", "o-billed-clear", "o-paid"};
  const struct {
    const char* viewer;
    std::vector<std::string> queue;
  } cases[] = {
      {"owner", {}},
      {"m-suresh", {"o-ready", "o-new", "o-making", "o-confirmed"}},
      {"m-ravi", {"o-ready", "o-new", "o-making", "o-confirmed", "o-delivered"}},
      {"m-anjali", allLive},
      {"m-pooja", {}},   // the team owns no stage
      {"m-ghost", {}},   // the team no longer exists
      {"m-nobody", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ids(queueOrders(viewedBy(state, c.viewer))), c.queue) << c.viewer;
  }
}

// Being in the queue is not enough for a button: Suresh watches o-new, but his team does not list
// its stage. Once the bill is settled the owner's button turns into a move to Paid, while Anjali's
// still says Payments.
TEST(NextStepLabelTest, TheOwnerMovesAnyLiveOrderAMemberOnlyFromTheTeamsStages) {
  const AppState state = ordersState();
  const struct {
    const char* viewer;
    const char* orderId;
    const char* label;  // empty: no button
  } cases[] = {
      {"owner", "o-new", "Move to Confirmed"},
      {"owner", "o-ready", "Move to Delivered"},
      {"owner", "o-delivered", "Move to Billed"},
      {"owner", "o-billed-due", "Payments"},
      {"owner", "o-billed-clear", "Move to Paid"},
      {"owner", "o-paid", ""},
      {"owner", "o-cancelled", ""},
      {"owner", "o-removed", ""},
      {"owner", "o-lost", ""},
      {"m-suresh", "o-new", ""},
      {"m-suresh", "o-confirmed", "Done — move to Making"},
      {"m-suresh", "o-ready", "Done — move to Delivered"},
      {"m-suresh", "o-cancelled", ""},
      {"m-suresh", "o-delivered", ""},
      {"m-ravi", "o-ready", ""},
      {"m-ravi", "o-delivered", "Mark billed"},
      {"m-anjali", "o-billed-due", "Payments"},
      {"m-anjali", "o-billed-clear", "Payments"},
      {"m-anjali", "o-paid", ""},
      {"m-anjali", "o-delivered", ""},
      {"m-pooja", "o-new", ""},
      {"m-ghost", "o-ready", ""},
      {"m-nobody", "o-ready", ""},
  };
  for (const auto& c : cases) {
    const auto label = nextStepLabel(viewedBy(state, c.viewer), find(state, c.orderId));
    EXPECT_EQ(label.value_or(""), c.label) << c.viewer << " on " << c.orderId;
  }
}

TEST(NextStepLabelTest, AMemberFollowsTheTeamsOwnListingOfTheStage) {
  AppState state = viewedBy(ordersState(), "m-pooja");
  // Packing also lists Ready, which the kitchen lists first.
  state.teams = state.teams.replacedAt(3, Team{"packing", "Packing", {"ready"}});
  EXPECT_EQ(nextStepLabel(state, find(state, "o-ready")).value_or(""), "Done — move to Delivered");
}

// Suresh queues four orders, but o-new has no label for him, which leaves 3. Anjali queues all
// eight live ones and has a label only on the two billed.
TEST(MemberReplyCountTest, CountsTheQueuedOrdersThatHaveALabel) {
  const AppState state = ordersState();
  const struct {
    const char* viewer;
    int count;
  } cases[] = {{"owner", 0}, {"m-suresh", 3}, {"m-ravi", 1}, {"m-anjali", 2}, {"m-pooja", 0}, {"m-ghost", 0}};
  for (const auto& c : cases) {
    // Kept in a local because the queue's pointers lead into it for the whole loop below.
    const AppState viewed = viewedBy(state, c.viewer);
    int labelled = 0;
    for (const Order* o : queueOrders(viewed)) labelled += nextStepLabel(viewed, *o) ? 1 : 0;
    EXPECT_EQ(memberReplyCount(viewed), c.count) << c.viewer;
    EXPECT_EQ(labelled, c.count) << c.viewer << ": the badge and the labelled queue agree";
  }
}

// Listing only the last stage stretches the queue over all eight live orders. None gets a button:
// o-paid has no later stage to go to, and the others stand in stages this team does not list.
TEST(MemberReplyCountTest, ATeamOwningOnlyTheLastStageWatchesEverythingAndMovesNothing) {
  AppState state = viewedBy(ordersState(), "m-anjali");
  state.teams = state.teams.replacedAt(2, Team{"accounts", "Accounts", {"paid"}});
  EXPECT_EQ(queueOrders(state).size(), 8u);
  for (const Order* o : queueOrders(state)) EXPECT_FALSE(nextStepLabel(state, *o).has_value()) << o->id;
  EXPECT_EQ(memberReplyCount(state), 0);
}

TEST(TakeNextStepTest, OpensBillingForTheBilledStageAndForPayingWhileMoneyIsDue) {
  AppState state = ordersState();
  // Paying 1200 against 1000 counts as settled just as paying exactly 1000 does, so this order
  // moves on instead of opening billing again.
  state.orders = state.orders.records().pushedBack(withPayments(billedAt(order("o-overpaid", "billed"), 1000), {1200}));
  const struct {
    const char* orderId;
    NextStepKind kind;
    const char* toStageId;
  } cases[] = {
      {"o-new", NextStepKind::MoveStage, "confirmed"},
      {"o-ready", NextStepKind::MoveStage, "delivered"},
      {"o-delivered", NextStepKind::OpenBilling, ""},
      {"o-billed-due", NextStepKind::OpenBilling, ""},
      {"o-billed-clear", NextStepKind::MoveStage, "paid"},
      {"o-overpaid", NextStepKind::MoveStage, "paid"},
      {"o-paid", NextStepKind::Nothing, ""},
      {"o-lost", NextStepKind::Nothing, ""},  // never "after" a stage that does not exist
  };
  for (const auto& c : cases) {
    const NextStep step = takeNextStep(state, find(state, c.orderId));
    EXPECT_EQ(step.kind, c.kind) << c.orderId;
    EXPECT_EQ(step.toStageId, c.toStageId) << c.orderId;
    // A step of kind Nothing is not required to name an order.
    if (step.kind != NextStepKind::Nothing) {
      EXPECT_EQ(step.orderId, c.orderId);
    }
  }
}

// The label for o-billed-clear differs between these two viewers, but the step behind it must not.
TEST(TakeNextStepTest, TheSameForWhoeverPresses) {
  const AppState state = ordersState();
  for (const char* viewer : {"owner", "m-anjali"}) {
    EXPECT_EQ(takeNextStep(viewedBy(state, viewer), find(state, "o-billed-due")).kind, NextStepKind::OpenBilling);
    EXPECT_EQ(takeNextStep(viewedBy(state, viewer), find(state, "o-billed-clear")).kind, NextStepKind::MoveStage);
  }
}

TEST(QueueOrdersTest, TheKulfiKitchenWatchesNewToReadyAndActsOnConfirmedToReady) {
  std::ifstream file(std::string(ONDARO_DEMOS_DIR) + "/kulfi.json");
  std::stringstream text;
  text << file.rdbuf();
  // The load time is fixed, so times the dataset gives relative to it come out the same on every
  // run.
  auto loaded = loadDatasetText(text.str(), Timestamp(1'765'000'000'000));
  // Stops the test when the dataset did not load, since std::get would throw on the other
  // alternative.
  ASSERT_TRUE(std::holds_alternative<AppState>(loaded));
  const AppState kitchen = viewedBy(std::get<AppState>(std::move(loaded)), "m-suresh");

  EXPECT_EQ(ids(queueOrders(kitchen)), (std::vector<std::string>{"o1", "o2", "o3", "o6"}));
  std::vector<std::string> labelled;
  for (const Order* o : queueOrders(kitchen)) {
    if (nextStepLabel(kitchen, *o)) labelled.push_back(o->id);
  }
  EXPECT_EQ(labelled, (std::vector<std::string>{"o1", "o2", "o3"})) << "o6 is still New";
}

}  // namespace
}  // namespace ondaro
