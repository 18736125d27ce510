/*
 * Pins down the actions that the reducer must refuse without a trace. Each case runs alone on a
 * fresh kulfi Session, and the state pointer returned by apply is compared with the one held
 * before, so a rebuilt state with equal content would fail. The id counter is checked as well,
 * which means a handler has to finish its checks before it asks for an id. The Reset cases cover
 * datasets that are rejected as a whole, leaving the current state in place.
 */
#include <gtest/gtest.h>

#include "reduce_fixture.h"

namespace ondaro::reducing {
namespace {

// Actions that name nothing, or ask for what is already so, return the very same
// state and use no id.
Json kulfiWith(const char* place, Json value) {
  Json dataset = sampleJson("kulfi");
  // The place is a JSON pointer such as "/stages/0/lock". Changing one value in an otherwise valid
  // dataset ties the refusal to that value.
  dataset[Json::json_pointer(place)] = std::move(value);
  return dataset;
}

// Holding an Action lets one table mix all the action types; the name ends up in the test name and
// must be unique.
struct NoOpCase {
  const char* name;
  Action action;
};

class UnchangedStateTest : public ::testing::TestWithParam<NoOpCase> {};

TEST_P(UnchangedStateTest, ReturnsTheVerySameState) {
  // Compares pointers, not contents.
  Session run("kulfi");
  const StatePtr before = run.ptr();
  EXPECT_EQ(run.apply(GetParam().action), before);
  // The counter still stands at its starting value of 100. This matters for actions that would
  // otherwise create a record, such as AddRequest with the unknown order o99.
  EXPECT_EQ(run.ids.peek(), 100) << "a refused action took an id";
}

// Several cases rest on the sample data: r3 already has its expense decided, r2 has no amount, and
// m-imran has not joined yet. A broadcast to "kitchen" and "nobody" is refused entirely, not
// delivered to the one known team. Seen keys need an "o:" or "c:" prefix followed by a known id,
// so "o1" is refused although that order exists. The last Reset case has all its lists, but its
// empty stage list lacks the required anchors.
INSTANTIATE_TEST_SUITE_P(
    Kulfi, UnchangedStateTest,
    ::testing::Values(
        NoOpCase{"MoveUnknownOrder", MoveStage{"o99", "ready", std::nullopt, std::nullopt, std::nullopt}},
        NoOpCase{"MoveToUnknownStage", MoveStage{"o1", "gone", std::nullopt, std::nullopt, std::nullopt}},
        NoOpCase{"CancelUnknownOrder", CancelOrder{"o99", "why", PaymentsChoice::Keep}},
        NoOpCase{"BillUnknownOrder", MarkBilled{"o99", std::nullopt}},
        NoOpCase{"PayUnknownOrder", RecordPayment{"o99", 100, PaymentMethod::UPI, std::nullopt}},
        NoOpCase{"PayNothing", RecordPayment{"o1", 0, PaymentMethod::UPI, std::nullopt}},
        NoOpCase{"PayNegative", RecordPayment{"o1", -500, PaymentMethod::UPI, std::nullopt}},
        NoOpCase{"SettleUnknownOrder", Settle{"o99"}},
        NoOpCase{"MessageUnknownOrder", SendMessage{"o99", MessageKind::Text, "hi"}},
        NoOpCase{"RequestForUnknownOrder", AddRequest{"Ice", std::nullopt, 100, true, "o99"}},
        NoOpCase{"ResolveUnknownRequest", ResolveRequest{"r99", true}},
        NoOpCase{"RecordUnknownRequest", RecordRequestExpense{"r99", false}},
        NoOpCase{"RecordDecidedRequest", RecordRequestExpense{"r3", false}},
        NoOpCase{"RecordRequestWithoutAmount", RecordRequestExpense{"r2", false}},
        NoOpCase{"ExpenseForUnknownTeam", AddExpense{"Gas", 100, "nobody"}},
        NoOpCase{"ChannelOfUnknownTeam", SendChannel{"nobody", "hi"}},
        NoOpCase{"BroadcastToNoTeam", BroadcastToTeams{"hi", {}}},
        NoOpCase{"BroadcastToUnknownTeam", BroadcastToTeams{"hi", {"kitchen", "nobody"}}},
        NoOpCase{"RenameUnknownStage", StageRename{"gone", "Name"}},
        NoOpCase{"RenameToTheSameName", StageRename{"making", "Making"}},
        NoOpCase{"RenameToBlank", StageRename{"making", " \t"}},
        NoOpCase{"DeleteUnknownStage", StageDelete{"gone"}},
        NoOpCase{"DeleteAnchor", StageDelete{"paid"}},
        NoOpCase{"TeamOfUnknownStage", StageTeam{"gone", "kitchen"}},
        NoOpCase{"StageToUnknownTeam", StageTeam{"making", "nobody"}},
        NoOpCase{"ViewerPending", SetViewer{"m-imran"}},
        NoOpCase{"ViewerUnknown", SetViewer{"m-nobody"}},
        NoOpCase{"ViewerAlreadyOwner", SetViewer{"owner"}},
        NoOpCase{"SeenUnknownOrder", SetSeen{"o:o99"}},
        NoOpCase{"SeenUnknownTeam", SetSeen{"c:nobody"}},
        NoOpCase{"SeenMalformedKey", SetSeen{"o1"}},
        NoOpCase{"SeenEmptyKey", SetSeen{""}},
        NoOpCase{"DismissNoToast", DismissToast{}},
        NoOpCase{"ResetWithBrokenDataset", Reset{Json::parse(R"({"business": {}})")}},
        NoOpCase{"ResetWithNothing", Reset{Json()}},
        NoOpCase{"ResetWithUnknownLock", Reset{kulfiWith("/stages/0/lock", "gold")}},
        NoOpCase{"ResetWithTextForMoney", Reset{kulfiWith("/orders/0/valuePaise", "1600000")}},
        NoOpCase{"ResetWithThreadNotAList", Reset{kulfiWith("/orders/0/messages", Json::object())}},
        NoOpCase{"ResetWithoutOrders", Reset{kulfiWith("/orders", nullptr)}},
        NoOpCase{"ResetWithBusinessAsText", Reset{kulfiWith("/business", "Matka")}},
        NoOpCase{"ResetWithStageIdsAsText", Reset{kulfiWith("/teams/0/stageIds", "confirmed")}},
        NoOpCase{"ResetWithNumberForAuthor", Reset{kulfiWith("/orders/2/messages/1/author", 7)}},
        NoOpCase{"ResetWithoutAnchors", Reset{Json::parse(R"({"business": {"name": "A", "ownerName": "B", "city": "C"},
            "stages": [], "teams": [], "members": [], "clients": [], "orders": [], "requests": [], "expenses": [],
            "channels": [], "broadcasts": []})")}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ondaro::reducing
