/*
 * Opens a saved snapshot together with a journal of later actions and checks what comes back: the
 * actions are replayed over the snapshot's state, and new records take ids from the saved counter
 * onwards. The tests write a snapshot with saveSnapshot, hand it with journal JSON to openKept,
 * and look at the resulting state and counter. openKept answers with either a KeptBusiness or a
 * message, so tests that expect success go through a helper that unwraps it, while the refusal
 * tests read the message from the variant.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keep/open_kept.h"
#include "reduce_fixture.h"
#include "state_difference.h"

namespace ondaro {
namespace {

using reducing::Json;
using reducing::kLoadedAt;

// The counter is saved with the state, so a test that passes its own value can tell from a new
// record's id that replay went on from the saved number.
std::string kulfiSnapshot(int counter = 100) {
  return saveSnapshot(*reducing::loadState(reducing::sampleJson("kulfi")), IdCounter(counter));
}

// A message from openKept becomes an exception, which GoogleTest reports as a failure with its
// text, so callers can use the result without checking it.
KeptBusiness opened(const std::string& snapshot, const std::string& journal) {
  auto result = openKept(snapshot, journal);
  if (auto* error = std::get_if<std::string>(&result)) throw std::runtime_error(*error);
  return std::get<KeptBusiness>(std::move(result));
}

TEST(OpenKeptTest, ReplaysEachActionAtTheClockItWasDispatchedAt) {
  // The saved counter stands at 230, so the expense becomes e230. Marking a thread as seen takes
  // no id, which leaves the counter at 231 after both actions.
  const KeptBusiness kept = opened(kulfiSnapshot(230), R"([
    {"action": {"type": "ADD_EXPENSE", "label": "Ice", "amountPaise": 5000}, "at": 1765000123456},
    {"action": {"type": "SET_SEEN", "key": "c:kitchen"}, "at": 1765000200000}])");
  const Expense& expense = kept.state.expenses.back();
  EXPECT_EQ(expense.id, "e230");
  EXPECT_EQ(expense.at.ms(), 1'765'000'123'456);
  // A mark that is missing falls back to a default Timestamp, so the comparison fails with both
  // values shown.
  EXPECT_EQ(kept.state.seen.find("c:kitchen").value_or(Timestamp()).ms(), 1'765'000'200'000);
  EXPECT_EQ(kept.ids.peek(), 231);
}

// Neither a notice queued before the snapshot nor one the journal's actions queue.
TEST(OpenKeptTest, TheNoticesOfTheLastRunAreNotShownAgain) {
  AppState before = *reducing::loadState(reducing::sampleJson("kulfi"));
  before.toasts = {Toast{"Kitchen pinged — Kesar kulfi is ready for them", "kitchen"}};
  const KeptBusiness kept = opened(saveSnapshot(before, IdCounter()), R"([
    {"action": {"type": "CREATE_ORDER", "clientName": "Joshi", "title": "Sticks", "valuePaise": 450000,
                "due": 1765100000000}, "at": 1765000123456}])");
  EXPECT_TRUE(kept.state.toasts.empty());
  // Finding the new order at the front proves that the journal was replayed, so the empty list of
  // notices above is not merely the result of nothing having run.
  EXPECT_EQ(kept.state.orders.front().title, "Sticks");
}

// Dispatch passes over these without a change, so replay must too.
TEST(OpenKeptTest, AnActionThatDoesNotDecodeIsPassedOver) {
  const std::string snapshot = kulfiSnapshot();
  // The baseline is opened with an empty journal rather than taken from the loaded state, so the
  // journal's entries are the only difference between the two.
  const KeptBusiness before = opened(snapshot, "[]");
  // The entries are well formed as journal entries, with an action and a time; it is the action
  // inside that fails: an unknown type, a text in place of an object, an expense without its
  // amount, and a reset whose business is a list.
  const KeptBusiness after = opened(snapshot, R"([
    {"action": {"type": "NOPE"}, "at": 1},
    {"action": "ADD_EXPENSE", "at": 2},
    {"action": {"type": "ADD_EXPENSE", "label": "Ice"}, "at": 3},
    {"action": {"type": "RESET", "json": {"business": []}}, "at": 4}])");
  EXPECT_EQ(StateDifference::between(before.state, after.state), "");
  // Entries passed over must not use up ids either, or later records would be numbered differently
  // from the run being replayed.
  EXPECT_EQ(after.ids.peek(), 100);
}

TEST(OpenKeptTest, ABrokenJournalGivesAMessageThatNamesTheEntry) {
  const std::string snapshot = kulfiSnapshot();
  struct Case {
    std::string journal;
    const char* message;
  };
  // Faults in the journal itself refuse the whole opening, unlike an action that does not decode.
  // Entries are counted from 0 in the messages, and a repeated seq is refused as well as a lower
  // one: 4 after 4 fails.
  const std::vector<Case> cases{
      {"", "The journal cannot be read: "},
      {R"([{"action": {"type": "DISMISS_TOAST"}, "at": 1})", "The journal cannot be read: "},
      {R"({"action": {"type": "DISMISS_TOAST"}, "at": 1})", "it must be a list of entries"},
      {R"([{"action": {"type": "DISMISS_TOAST"}, "at": 1}, 5])", "journal[1] must be an object"},
      {R"([{"at": 1}])", "journal[0].action is missing"},
      {R"([{"action": {"type": "DISMISS_TOAST"}}])", "journal[0].at must be the clock in milliseconds"},
      {R"([{"action": {"type": "DISMISS_TOAST"}, "at": null}])", "journal[0].at must be the clock in milliseconds"},
      {R"([{"action": {"type": "DISMISS_TOAST"}, "at": "now"}])", "journal[0].at must be a time in milliseconds"},
      {R"([{"action": {"type": "DISMISS_TOAST"}, "at": 1, "by": ""}])", "journal[0].by must name a person"},
      {R"([{"action": {"type": "DISMISS_TOAST"}, "at": 1, "by": 7}])", "journal[0].by must name a person"},
      {R"([{"action": {"type": "DISMISS_TOAST"}, "at": 1, "seq": 0}])", "journal[0].seq must be a whole number from 1"},
      {R"([{"action": {"type": "DISMISS_TOAST"}, "at": 1, "seq": 2.5}])", "journal[0].seq must be a whole number from 1"},
      {R"([{"action": {"type": "DISMISS_TOAST"}, "at": 1, "seq": 4},
           {"action": {"type": "DISMISS_TOAST"}, "at": 2, "seq": 4}])", "journal[1].seq comes after 4"},
      // Parsing the "at" after it would copy the action, once a level.
      {R"([{"action": {"type": "RESET", "json": )" + std::string(10'000'000, '[') + std::string(10'000'000, ']') +
           R"(}, "at": 4}])",
       "it nests more than 103 levels deep"},
  };
  for (const Case& c : cases) {
    auto result = openKept(snapshot, c.journal);
    const auto* message = std::get_if<std::string>(&result);
    // The cut to 80 characters keeps the failure output readable, as one journal here is over 20
    // million characters long.
    ASSERT_NE(message, nullptr) << c.journal.substr(0, 80);
    EXPECT_NE(message->find(c.message), std::string::npos) << c.journal.substr(0, 80) << ": " << *message;
  }
}

// A connected business's journal holds what the server confirmed, each entry applied as
// the person who sent it while the device goes on viewing as its own person.
TEST(OpenKeptTest, AConfirmedEntryIsAppliedAsItsPerson) {
  AppState before = *reducing::loadState(reducing::sampleJson("kulfi"));
  before.viewer = "m-ravi";
  // The last entry has no "by", so it is applied as the snapshot's viewer, m-ravi; that is why its
  // message is expected from Ravi while the two before it carry other authors.
  const KeptBusiness kept = opened(saveSnapshot(before, IdCounter()), R"([
    {"action": {"type": "MOVE_STAGE", "orderId": "o1", "toStageId": "ready"}, "at": 1765000123456, "by": "m-suresh", "seq": 1},
    {"action": {"type": "SEND_CHANNEL", "teamId": "kitchen", "text": "Done"}, "at": 1765000124000, "by": "owner", "seq": 2},
    {"action": {"type": "SEND_CHANNEL", "teamId": "delivery", "text": "On my way"}, "at": 1765000125000}])");
  EXPECT_EQ(kept.state.viewer, "m-ravi");
  EXPECT_EQ(kept.state.log.back().actor, "Suresh");
  EXPECT_EQ(kept.state.channels[0].messages.back().author, "Meera");
  EXPECT_EQ(kept.state.channels[1].messages.back().author, "Ravi");
  EXPECT_TRUE(kept.state.toasts.empty());
}

TEST(OpenKeptTest, ABrokenSnapshotIsNotOpened) {
  // The first 100 bytes still hold the length and the format identifier at the front, so the text
  // is recognised as a snapshot and refused as damaged rather than as something else.
  auto result = openKept(kulfiSnapshot().substr(0, 100), "[]");
  ASSERT_TRUE(std::holds_alternative<std::string>(result));
  EXPECT_NE(std::get<std::string>(result).find("damaged"), std::string::npos);
}

}  // namespace
}  // namespace ondaro
