/*
 * Checks who the current viewer is taken to be and whether that viewer may see money. Both answers
 * are worked out from the state alone: viewedBy sets the viewer, and the functions look up the
 * business, the members, the teams and the stages.
 */
#include <gtest/gtest.h>

#include "select/identity.h"
#include "select_fixture.h"

namespace ondaro {
namespace {

using fixture::viewedBy;
using fixture::workflowState;

TEST(ViewerIdentityTest, TheOwnerIsNamedByTheBusinessAndHasNoTeam) {
  const ViewerIdentity owner = viewerIdentity(workflowState());
  EXPECT_EQ(owner.id, "owner");
  EXPECT_EQ(owner.name, "Meera");
  EXPECT_EQ(owner.role, ViewerRole::Owner);
  EXPECT_FALSE(owner.teamId.has_value());
}

TEST(ViewerIdentityTest, AMemberCarriesTheirRecord) {
  const ViewerIdentity ravi = viewerIdentity(viewedBy(workflowState(), "m-ravi"));
  EXPECT_EQ(ravi.id, "m-ravi");
  EXPECT_EQ(ravi.name, "Ravi");
  EXPECT_EQ(ravi.role, ViewerRole::Member);
  EXPECT_EQ(ravi.teamId, "delivery");
  EXPECT_EQ(ravi.phone, "98220 00000");
  EXPECT_FALSE(ravi.pending);
}

// An unknown viewer must not pass for the owner, and the unknown id is not echoed back: it comes
// out empty.
TEST(ViewerIdentityTest, AnIdThatNamesNoMemberIsAMemberWithNothingElse) {
  const ViewerIdentity nobody = viewerIdentity(viewedBy(workflowState(), "m-nobody"));
  EXPECT_EQ(nobody.role, ViewerRole::Member);
  EXPECT_EQ(nobody.id, "");
  EXPECT_EQ(nobody.name, "");
  EXPECT_FALSE(nobody.teamId.has_value());
}

TEST(CanSeeMoneyTest, FollowsTheTeamsOwnershipOfDeliveredBilledOrPaidStages) {
  const struct {
    const char* viewer;
    bool sees;
  } cases[] = {
      {"owner", true},
      {"m-suresh", false},  // kitchen: only unlocked stages
      {"m-ravi", true},     // delivery
      {"m-anjali", true},   // accounts
      {"m-pooja", false},   // a team that owns no stage
      {"m-ghost", false},   // the member's team no longer exists
      {"m-nobody", false},
  };
  const AppState state = workflowState();
  // The cases share one state; only the viewer differs between them.
  for (const auto& c : cases) {
    EXPECT_EQ(canSeeMoney(viewedBy(state, c.viewer)), c.sees) << c.viewer;
  }
}

TEST(CanSeeMoneyTest, ReassigningALockedStageChangesWhoSeesMoney) {
  AppState state = viewedBy(workflowState(), "m-suresh");
  // Relies on the kitchen being the first team in the fixture.
  state.teams = state.teams.replacedAt(0, Team{"kitchen", "Kitchen", {"confirmed", "new"}});
  EXPECT_FALSE(canSeeMoney(state)) << "the intake stage's lock shows no money";
  // "billed" comes last in the list and alone changes the answer, so looking at the team's first
  // stage would not be enough.
  state.teams = state.teams.replacedAt(0, Team{"kitchen", "Kitchen", {"confirmed", "removed", "billed"}});
  EXPECT_TRUE(canSeeMoney(state));
}

}  // namespace
}  // namespace ondaro
