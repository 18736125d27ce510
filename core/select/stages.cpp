/*
 * Plain lookups over the state's stage, team and member lists, each a scan from the front, so the
 * first match wins. The pointers returned point into the state's own lists and are good only while
 * that state is alive. A stage's rank is its position in the list, and teamsInvolved compares
 * those positions to tell how far an order has come.
 */
#include "select/stages.h"

#include <algorithm>

namespace ondaro {
namespace {

bool lists(const Team& team, std::string_view stageId) {
  return std::find(team.stageIds.begin(), team.stageIds.end(), stageId) != team.stageIds.end();
}

}  // namespace

const Stage* stageById(const AppState& state, std::string_view stageId) {
  for (const Stage& stage : state.stages) {
    if (stage.id == stageId) return &stage;
  }
  return nullptr;
}

int stageIndex(const AppState& state, std::string_view stageId) {
  for (std::size_t i = 0; i < state.stages.size(); ++i) {
    if (state.stages[i].id == stageId) return static_cast<int>(i);
  }
  return -1;
}

const Stage* stageWithLock(const AppState& state, StageLock lock) {
  for (const Stage& stage : state.stages) {
    if (stage.lock == lock) return &stage;
  }
  return nullptr;
}

const Team* teamForStage(const AppState& state, std::string_view stageId) {
  for (const Team& team : state.teams) {
    if (lists(team, stageId)) return &team;
  }
  return nullptr;
}

const Team* teamById(const AppState& state, std::string_view teamId) {
  for (const Team& team : state.teams) {
    if (team.id == teamId) return &team;
  }
  return nullptr;
}

// Goes by way of the member's team id, so the result is null both for an unknown member and for a
// member whose team id matches no team.
const Team* teamOfMember(const AppState& state, std::string_view memberId) {
  for (const Member& member : state.members) {
    if (member.id == memberId) return teamById(state, member.teamId);
  }
  return nullptr;
}

// Teams come out in list order, each once however many of its stages were reached. With stages
// new, confirmed, making, an order in confirmed has reached 1, so a team owning only making (2) is
// left out.
std::vector<const Team*> teamsInvolved(const AppState& state, const Order& order) {
  const int reached = stageIndex(state, order.stageId);
  std::vector<const Team*> involved;
  for (const Team& team : state.teams) {
    const bool involvedSoFar = std::any_of(team.stageIds.begin(), team.stageIds.end(), [&](const Id& stageId) {
      const int index = stageIndex(state, stageId);
      // Above 0 rules out both the first stage and the −1 of an id not found. An order whose own
      // stage is gone has reached −1, which involves no team.
      return index > 0 && index <= reached;
    });
    if (involvedSoFar) involved.push_back(&team);
  }
  return involved;
}

}  // namespace ondaro
