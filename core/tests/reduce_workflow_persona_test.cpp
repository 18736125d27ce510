/*
 * Covers editing the workflow stages, and the actions that switch persona, mark threads as seen,
 * dismiss toasts and reset the data. The stage tests compare the order of ids after each edit
 * together with the log or toast it leaves, because a refusal may be silent or explained by a
 * toast. Delivered, billed and paid are the anchor stages: they can't be deleted or swapped with
 * one another, though other stages may move past them. As each Session's counter starts at 100,
 * the first stage added is always s100.
 */
#include <gtest/gtest.h>

#include "reduce_fixture.h"
#include "select/stages.h"

namespace ondaro::reducing {
namespace {

// Keeps the order of the state, so comparing the result checks positions as well as membership.
std::vector<std::string> stageIds(const AppState& state) {
  std::vector<std::string> ids;
  for (const Stage& stage : state.stages) ids.push_back(stage.id);
  return ids;
}

const std::vector<std::string> kKulfiStages{"new", "confirmed", "making", "ready", "delivered", "billed", "paid"};

// The second field names the stage to insert after: "ready" is at index 3, so the new one lands at
// index 4. It starts with no lock and no team.
TEST(StageAddTest, AddStageGoesBeforeDeliveredOwnedByNobody) {
  Session run("kulfi");
  run.apply(StageAdd{"New stage", "ready"});
  const AppState& s = run.state();
  EXPECT_EQ(stageIds(s), (std::vector<std::string>{"new", "confirmed", "making", "ready", "s100", "delivered", "billed", "paid"}));
  EXPECT_EQ(s.stages[4].name, "New stage");
  EXPECT_FALSE(s.stages[4].lock);
  EXPECT_EQ(teamForStage(s, "s100"), nullptr);
  EXPECT_EQ(s.log.back().text, "Workflow: added stage “New stage”");
  EXPECT_EQ(s.log.back().kind, LogKind::Workflow);
  EXPECT_FALSE(s.log.back().orderId);
}

// An unknown predecessor is not refused, unlike unknown ids in the other stage actions.
TEST(StageAddTest, AnUnknownPredecessorPutsTheStageFirst) {
  Session run("kulfi");
  run.apply(StageAdd{"Tasting", "gone"});
  EXPECT_EQ(run.state().stages.front().id, "s100");
}

// Blankness is tested on the text, but the text itself is stored untrimmed, so the spaces around "
// Invoiced " survive.
TEST(StageRenameTest, TakesTheNameAsTypedAndRefusesBlankText) {
  Session run("kulfi");
  run.apply(StageRename{"billed", " Invoiced "});
  EXPECT_EQ(stageById(run.state(), "billed")->name, " Invoiced ");
  run.apply(StageRename{"billed", "Invoiced"});
  const StatePtr trimmed = run.ptr();
  EXPECT_EQ(run.apply(StageRename{"billed", "   "}), trimmed);
  EXPECT_EQ(run.apply(StageRename{"billed", ""}), trimmed);
  // These are the no-break space and the ideographic space, so a check for ASCII whitespace would
  // not be enough.
  EXPECT_EQ(run.apply(StageRename{"billed", "\u00a0\u3000"}), trimmed) << "a name of Unicode spaces is blank too";
  EXPECT_EQ(stageById(run.state(), "billed")->name, "Invoiced");
  EXPECT_TRUE(run.state().log.sameAs(trimmed->log)) << "renaming writes no log entry";
}

struct MoveCase {
  const char* name;
  const char* stage;
  // Minus one moves toward the front and plus one toward the end; 0, 2 and -2 are refused, not
  // clamped.
  std::int64_t dir;
  std::vector<std::string> order;  // empty: nothing changes
};

class StageMoveTest : public ::testing::TestWithParam<MoveCase> {};

// A move swaps two neighbours: "making" at index 2 with direction 1 changes places with "ready" at
// index 3. It is refused at either end of the list, and when both stages are anchors.
TEST_P(StageMoveTest, SwapsWithTheNeighbourUnlessBothAreAnchors) {
  const MoveCase& c = GetParam();
  Session run("kulfi");
  const StatePtr before = run.ptr();
  run.apply(StageMove{c.stage, c.dir});
  // Refused moves must return the same state pointer, which also rules out a log entry or toast.
  if (c.order.empty()) {
    EXPECT_EQ(run.ptr(), before);
    return;
  }
  EXPECT_EQ(stageIds(run.state()), c.order);
  EXPECT_EQ(run.state().log.back().text, "Workflow: moved stage “" + stageById(run.state(), c.stage)->name + "”");
}

INSTANTIATE_TEST_SUITE_P(
    Kulfi, StageMoveTest,
    ::testing::Values(
        MoveCase{"FirstUp", "new", -1, {}},
        MoveCase{"LastDown", "paid", 1, {}},
        MoveCase{"UnlockedPastNew", "confirmed", -1, {"confirmed", "new", "making", "ready", "delivered", "billed", "paid"}},
        MoveCase{"AnchorPastUnlocked", "delivered", -1, {"new", "confirmed", "making", "delivered", "ready", "billed", "paid"}},
        MoveCase{"AnchorOntoAnchor", "billed", -1, {}},
        MoveCase{"AnchorOntoAnchorDown", "delivered", 1, {}},
        MoveCase{"UnlockedDown", "making", 1, {"new", "confirmed", "ready", "making", "delivered", "billed", "paid"}},
        MoveCase{"DirTwo", "making", 2, {}},
        MoveCase{"DirZero", "making", 0, {}},
        MoveCase{"DirMinusTwo", "making", -2, {}},
        MoveCase{"UnknownStage", "gone", 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The stage starts between billed and paid, so one step down puts it after paid: the last place is
// not reserved for an anchor.
TEST(StageMoveTest, AStageMayPassPaidToBecomeTheLast) {
  Session run("kulfi");
  run.apply(StageAdd{"Archive", "billed"});
  run.apply(StageMove{"s100", 1});
  EXPECT_EQ(stageIds(run.state()).back(), "s100");
}

// Moving s100 up and moving billed down would produce the same swap, so both directions have to be
// refused while a billed order sits in s100.
TEST(StageMoveTest, AStageHoldingBilledOrdersNeverPassesAboveBilled) {
  Session run("kulfi");
  run.apply(StageAdd{"Invoice sent", "billed"});
  run.apply(MoveStage{"o4", "s100", std::nullopt, std::nullopt, std::nullopt});
  // Taken after the setup so that the entries logged by adding the stage and moving o4 don't count
  // against the refused moves.
  const StatePtr before = run.ptr();
  for (const StageMove& move : {StageMove{"s100", -1}, StageMove{"billed", 1}}) {
    run.apply(move);
    EXPECT_EQ(stageIds(run.state()), stageIds(*before));
    EXPECT_EQ(lastTexts(run.state().toasts, 1),
              Texts{"Can't move — “Invoice sent” holds billed orders, which stay after “Billed”."});
    EXPECT_TRUE(run.state().log.sameAs(before->log)) << "a refused move writes no log entry";
    run.apply(DismissToast{});
  }
  run.apply(MoveStage{"o4", "paid", std::nullopt, std::nullopt, std::nullopt});  // refused: money due
  // The 320000 paise cover the ₹3,200 due, which lets Settle take o4 out of s100.
  run.apply(RecordPayment{"o4", 320000, PaymentMethod::UPI, std::nullopt});
  run.apply(Settle{"o4"});
  run.apply(StageMove{"s100", -1});
  // Index 5 is directly after delivered and before billed, the position refused above.
  EXPECT_EQ(stageIds(run.state())[5], "s100") << "an empty stage passes freely";
}

// Deleting an anchor returns the same state, whereas a stage with live orders adds a toast but
// leaves stages and log untouched.
TEST(StageDeleteTest, RefusesAnchorsSilentlyAndLiveOrdersWithAToast) {
  Session run("kulfi");
  const StatePtr before = run.ptr();
  EXPECT_EQ(run.apply(StageDelete{"delivered"}), before);
  run.apply(StageDelete{"making"});
  EXPECT_EQ(lastTexts(run.state().toasts, 2), Texts{"Can't delete — orders are in this stage. Move them first."});
  EXPECT_TRUE(run.state().stages.sameAs(before->stages));
  EXPECT_TRUE(run.state().log.sameAs(before->log));
}

TEST(StageDeleteTest, AStageWithOnlyCancelledOrdersGoesAndTheTeamLosesIt) {
  Session run("kulfi");
  // Moves the live order away first, leaving the cancelled o7 in the stage.
  run.apply(MoveStage{"o2", "making", std::nullopt, std::nullopt, std::nullopt});
  run.apply(StageDelete{"confirmed"});
  const AppState& s = run.state();
  EXPECT_EQ(stageById(s, "confirmed"), nullptr);
  // An order's stageId can therefore name a stage that no longer exists, and stageById then
  // returns null. Code that looks up the stage of a cancelled order has to allow for that.
  EXPECT_EQ(run.order("o7").stageId, "confirmed") << "the cancelled order keeps its stage";
  EXPECT_EQ(s.teams[0].stageIds, (std::vector<Id>{"making", "ready"}));
  EXPECT_EQ(s.log.back().text, "Workflow: removed stage “Confirmed”");
}

// A stage belongs to one team at most, and no team means the owner does it. Counting the id across
// all teams catches a handover that adds the stage to the new team without removing it from the
// old one.
TEST(StageTeamTest, TheOwnershipChipWalksEveryTeamAndBackToTheOwner) {
  Session run("kulfi");
  run.apply(StageAdd{"New stage", "ready"});
  // Read after StageAdd, so that the comparison at the end sees just the four handovers.
  const std::size_t logBefore = run.state().log.size();
  const std::vector<std::optional<Id>> presses{"kitchen", "delivery", "accounts", std::nullopt};
  for (const auto& teamId : presses) {
    run.apply(StageTeam{"s100", teamId});
    const Team* owner = teamForStage(run.state(), "s100");
    EXPECT_EQ(owner ? std::optional<Id>(owner->id) : std::nullopt, teamId);
    int owners = 0;
    for (const Team& team : run.state().teams) {
      owners += static_cast<int>(std::count(team.stageIds.begin(), team.stageIds.end(), "s100"));
    }
    EXPECT_EQ(owners, teamId ? 1 : 0);
  }
  EXPECT_EQ(textsFrom(run.state().log, logBefore),
            (Texts{"Workflow: “New stage” now done by Kitchen", "Workflow: “New stage” now done by Delivery",
                   "Workflow: “New stage” now done by Accounts", "Workflow: “New stage” now done by the owner"}));
}

// This is not a no-op: the id is taken out and appended again, which changes the team's order and
// writes a log entry.
TEST(StageTeamTest, GivingAStageToItsOwnTeamMovesItLastAndIsLogged) {
  Session run("kulfi");
  run.apply(StageTeam{"confirmed", "kitchen"});
  EXPECT_EQ(run.state().teams[0].stageIds, (std::vector<Id>{"making", "ready", "confirmed"}));
  EXPECT_EQ(run.state().log.back().text, "Workflow: “Confirmed” now done by Kitchen");
}

// Seen marks are dropped when the persona changes, but the toast addressed to kitchen by the move
// of o6 has to survive the switch.
TEST(SetViewerTest, EmptiesSeenAndKeepsAWaitingPing) {
  Session run("kulfi");
  run.apply(MoveStage{"o6", "confirmed", std::nullopt, std::nullopt, std::nullopt});
  run.apply(SetSeen{"o:o1"});
  run.apply(SetViewer{"m-suresh"});
  EXPECT_EQ(run.state().viewer, "m-suresh");
  EXPECT_TRUE(run.state().seen.empty());
  ASSERT_EQ(run.state().toasts.size(), 1u);
  EXPECT_EQ(run.state().toasts.front().teamId, "kitchen");
}

TEST(SetViewerTest, OnlyTheOwnerOrAJoinedMemberMayBeThePersona) {
  Session run("kulfi");
  const StatePtr before = run.ptr();
  // The last id is valid but already the viewer; "Owner" shows that the match is case-sensitive.
  for (const char* id : {"m-imran", "m-nobody", "", "Owner", "owner"}) {
    EXPECT_EQ(run.apply(SetViewer{id}), before) << id;
  }
}

// The second SetSeen comes a minute later and must not overwrite the first time, so it returns the
// same state.
TEST(SetSeenTest, KeepsTheFirstOpening) {
  Session run("kulfi");
  const Timestamp firstOpened = run.clock;
  run.apply(SetSeen{"c:kitchen"});
  const StatePtr seen = run.ptr();
  EXPECT_EQ(run.apply(SetSeen{"c:kitchen"}), seen);
  EXPECT_EQ(run.state().seen.find("c:kitchen"), firstOpened);
}

// Two refused actions queue two toasts. The first dismissal removes the older one, about deleting,
// and leaves the one about payment; with none left, dismissing returns the same state.
TEST(DismissToastTest, RemovesTheFirstToast) {
  Session run("kulfi");
  run.apply(StageDelete{"making"});
  run.apply(Settle{"o4"});
  run.apply(DismissToast{});
  EXPECT_EQ(lastTexts(run.state().toasts, 5), Texts{"Can't mark paid — ₹3,200 still due. Record the payment first."});
  run.apply(DismissToast{});
  const StatePtr empty = run.ptr();
  EXPECT_TRUE(empty->toasts.empty());
  EXPECT_EQ(run.apply(DismissToast{}), empty);
}

// The request filed before the reset took number 100. The counter carries on, so the expense added
// afterwards is e101 and no earlier id is issued twice. The time is that of the third action, the
// reset itself.
TEST(ResetTest, RebuildsFromTheDatasetWithoutRewindingTheCounter) {
  Session run("kulfi");
  run.apply(SetViewer{"m-ravi"});
  run.apply(AddRequest{"Fuel", std::nullopt, 30000, false, std::nullopt});
  run.apply(Reset{sampleJson("tiffin")});
  const AppState& s = run.state();
  EXPECT_EQ(s.business.name, "Annapurna Tiffins");
  EXPECT_EQ(s.viewer, "owner");
  EXPECT_TRUE(s.toasts.empty());
  EXPECT_EQ(s.now, Timestamp(kLoadedAt + 3 * kMsPerMinute));
  run.apply(AddExpense{"Gas", 100, std::nullopt});
  EXPECT_EQ(run.state().expenses.back().id, "e101");
}

}  // namespace
}  // namespace ondaro::reducing
