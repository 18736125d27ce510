/*
 * Drives a StateStore through dispatch() and checks the resulting state, the clock reading and the
 * next id. An accepted action returns true, while a refused one returns false and leaves the store
 * with the very same state pointer. The clock is handed in as a function, so the tests control
 * what time an action is stamped with.
 */
#include <gtest/gtest.h>

#include "load/initial_state.h"
#include "reduce/decode_action.h"
#include "store/state_store.h"

namespace ondaro {
namespace {

using Json = nlohmann::ordered_json;

const char* kDataset = R"({
  "business": {"name": "Annapurna Tiffins", "ownerName": "Meera", "city": "Nashik"},
  "stages": [{"id": "new", "name": "New", "lock": "new"}, {"id": "d", "name": "Delivered", "lock": "delivered"},
             {"id": "b", "name": "Billed", "lock": "billed"}, {"id": "p", "name": "Paid", "lock": "paid"}],
  "teams": [], "members": [], "clients": [], "orders": [], "requests": [], "expenses": [], "channels": [],
  "broadcasts": []})";

StateStore makeStore() {
  // The state is loaded at 1000 while the clock reads 5000, so a time of 5000 in the state can
  // only come from a dispatch.
  auto loaded = loadDatasetText(kDataset, Timestamp(1000));
  return StateStore(std::get<AppState>(std::move(loaded)), [] { return Timestamp(5000); });
}

TEST(StateStoreTest, UnknownOrMalformedActionsLeaveTheVerySameState) {
  StateStore store = makeStore();
  const StatePtr before = store.statePtr();
  for (const char* text : {R"({"type": "NOPE"})", R"({"type": 3})", R"([])", R"({"type": "RESET"})"}) {
    auto action = decodeAction(Json::parse(text));
    // An action may be turned down at either step: decodeAction() gives nothing, or dispatch()
    // returns false.
    if (action) {
      EXPECT_FALSE(store.dispatch(*action)) << text;
    }
    EXPECT_EQ(store.statePtr(), before) << text;
  }
}

TEST(StateStoreTest, ResetRebuildsFromTheGivenDatasetAtTheClockTime) {
  StateStore store = makeStore();
  Json dataset = Json::parse(kDataset);
  dataset["business"]["name"] = "Other House";
  ASSERT_TRUE(store.dispatch(Reset{dataset}));
  EXPECT_EQ(store.state().business.name, "Other House");
  EXPECT_EQ(store.state().now, Timestamp(5000));
}

TEST(StateStoreTest, ResetWithABrokenDatasetChangesNothing) {
  StateStore store = makeStore();
  const StatePtr before = store.statePtr();
  EXPECT_FALSE(store.dispatch(Reset{Json::parse(R"({"business": {}})")}));
  EXPECT_EQ(store.statePtr(), before);
}

// What the page journals with an action must be what the reducer stamped it with.
TEST(StateStoreTest, ReportsTheClockItsLastDispatchReadOnce) {
  auto loaded = loadDatasetText(kDataset, Timestamp(1000));
  std::int64_t reading = 5000;
  // The clock moves on by 1000 with every reading, so a dispatch that read it twice would report
  // 7000 and not 6000. The counter starts at 730, which the expense takes as e730, leaving 731 as
  // the next.
  StateStore store(std::get<AppState>(std::move(loaded)), [&reading] { return Timestamp(reading += 1000); }, IdCounter(730));
  ASSERT_TRUE(store.dispatch(AddExpense{"Ice", 5000, std::nullopt}));
  EXPECT_EQ(store.lastClock().ms(), 6000);
  EXPECT_EQ(store.state().expenses.back().at.ms(), 6000);
  EXPECT_EQ(store.state().expenses.back().id, "e730");
  EXPECT_EQ(store.ids().peek(), 731);

  // A refused action reads the clock too, so lastClock() moves from 6000 to 7000.
  EXPECT_FALSE(store.dispatch(SetSeen{"c:nowhere"}));
  EXPECT_EQ(store.lastClock().ms(), 7000);
}

}  // namespace
}  // namespace ondaro
