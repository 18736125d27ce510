/*
 * Checks the lookups on an AppState that lead from an id or a lock to a stage, from a stage or a
 * member to a team, and from an order to the teams it has involved so far. The tests take their
 * state from workflowState() and swap single records in it, so the expected indexes and ids rest
 * on the fixture's order of stages and teams. A lookup without a match gives nullptr, or -1 for an
 * index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "select/stages.h"
#include "select_fixture.h"

namespace ondaro {
namespace {

using fixture::workflowState;

std::vector<std::string> teamIds(const std::vector<const Team*>& teams) {
  std::vector<std::string> ids;
  for (const Team* team : teams) ids.push_back(team->id);
  return ids;
}

TEST(StageLookupTest, FindsTheFirstStageWithTheIdAndNothingForAnUnknownOne) {
  AppState state = workflowState();
  // The appended stage repeats the id found at index 2, so a search that kept the last match would
  // fail on both the index and the name.
  state.stages = state.stages.pushedBack(Stage{"making", "Second making", std::nullopt});
  EXPECT_EQ(stageIndex(state, "new"), 0);
  EXPECT_EQ(stageIndex(state, "making"), 2);
  EXPECT_EQ(stageById(state, "making")->name, "Making");
  EXPECT_EQ(stageIndex(state, "removed"), -1);
  EXPECT_EQ(stageById(state, "removed"), nullptr);
  EXPECT_EQ(stageWithLock(state, StageLock::Billed)->id, "billed");
  EXPECT_EQ(stageWithLock(AppState{}, StageLock::Paid), nullptr);
}

TEST(StageLookupTest, TheFirstListingTeamOwnsAStageAndNoTeamMeansTheOwner) {
  AppState state = workflowState();
  // Packing at index 3 lists ready as well, but kitchen stands earlier in the list and keeps the
  // stage.
  state.teams = state.teams.replacedAt(3, Team{"packing", "Packing", {"ready"}});
  EXPECT_EQ(teamForStage(state, "ready")->id, "kitchen");
  EXPECT_EQ(teamForStage(state, "paid")->id, "accounts");
  EXPECT_EQ(teamForStage(state, "new"), nullptr);
  EXPECT_EQ(teamForStage(state, "removed"), nullptr);
}

TEST(StageLookupTest, TeamOfMemberNeedsBothTheMemberAndTheTeam) {
  const AppState state = workflowState();
  EXPECT_EQ(teamOfMember(state, "m-ravi")->id, "delivery");
  EXPECT_EQ(teamOfMember(state, "m-imran")->id, "delivery");
  EXPECT_EQ(teamOfMember(state, "m-ghost"), nullptr);
  EXPECT_EQ(teamOfMember(state, "m-nobody"), nullptr);
}

TEST(TeamsInvolvedTest, TeamsWithAStageAfterTheFirstUpToTheOrdersStage) {
  AppState state = workflowState();
  // Packing also lists the intake stage, which never involves a team.
  state.teams = state.teams.replacedAt(3, Team{"packing", "Packing", {"new"}});
  const struct {
    const char* stageId;
    std::vector<std::string> teams;
  } cases[] = {
      {"new", {}},
      {"confirmed", {"kitchen"}},
      {"ready", {"kitchen"}},
      {"delivered", {"kitchen", "delivery"}},
      {"billed", {"kitchen", "delivery", "accounts"}},
      {"paid", {"kitchen", "delivery", "accounts"}},
      {"removed", {}},
  };
  // An order in the unlisted stage "removed" involves no team, just like one still in the first
  // stage.
  for (const auto& c : cases) {
    EXPECT_EQ(teamIds(teamsInvolved(state, fixture::order("o1", c.stageId))), c.teams) << "order in " << c.stageId;
  }
}

TEST(TeamsInvolvedTest, ListsTeamsInTeamOrder) {
  AppState state = workflowState();
  // Accounts now stands before kitchen, so a result sorted by stage would come out the other way
  // round.
  state.teams = List<Team>{state.teams[2], state.teams[0]};
  EXPECT_EQ(teamIds(teamsInvolved(state, fixture::order("o1", "paid"))), (std::vector<std::string>{"accounts", "kitchen"}));
}

}  // namespace
}  // namespace ondaro
