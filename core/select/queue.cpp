/*
 * Works out which orders wait for the viewer's team, what the next-step button says, and what
 * taking that step does. It rests on the positions of stages in the line: a team's furthest stage
 * bounds its queue, and the stage after an order's own decides its step. The label and the member
 * count share their conditions, so a change to one needs the same change in the other. Queue
 * entries point into the state's orders and are valid only while those live.
 */
#include "select/queue.h"

#include <algorithm>

#include "select/identity.h"
#include "select/money.h"
#include "select/stages.h"

namespace ondaro {
namespace {

const Team* personaTeam(const AppState& state, const ViewerIdentity& viewer) {
  // The owner's identity has no team, so the owner gets nullptr here and an empty queue.
  return viewer.teamId ? teamById(state, *viewer.teamId) : nullptr;
}

bool lists(const Team& team, const Id& stageId) {
  return std::find(team.stageIds.begin(), team.stageIds.end(), stageId) != team.stageIds.end();
}

// The stage right after the order's own; none after the last stage, or when the
// order's stage no longer exists.
const Stage* nextStage(const AppState& state, const Order& order) {
  const int index = stageIndex(state, order.stageId);
  if (index < 0 || static_cast<std::size_t>(index) + 1 >= state.stages.size()) return nullptr;
  return &state.stages[static_cast<std::size_t>(index) + 1];
}

}  // namespace

std::vector<const Order*> queueOrders(const AppState& state) {
  std::vector<const Order*> queue;
  const Team* team = personaTeam(state, viewerIdentity(state));
  if (team == nullptr) return queue;
  int limit = -1;
  // The furthest stage of the team sets the limit, so orders still on their way to it are queued
  // too: stages at 1 and 3 take in orders at 0 to 3. A negative index does not raise the limit.
  for (const Id& stageId : team->stageIds) limit = std::max(limit, stageIndex(state, stageId));
  if (limit < 0) return queue;
  for (const Order& order : state.orders) {
    if (order.cancelled) continue;
    const int index = stageIndex(state, order.stageId);
    if (index >= 0 && index <= limit) queue.push_back(&order);
  }
  return queue;
}

std::optional<std::string> nextStepLabel(const AppState& state, const Order& order) {
  if (order.cancelled) return std::nullopt;
  const ViewerIdentity viewer = viewerIdentity(state);
  if (viewer.role == ViewerRole::Member) {
    const Team* team = personaTeam(state, viewer);
    // A member gets a label only for orders standing in a stage of their own team, which is
    // narrower than the queue.
    if (team == nullptr || !lists(*team, order.stageId)) return std::nullopt;
  }
  const Stage* next = nextStage(state, order);
  if (next == nullptr) return std::nullopt;

  if (viewer.role == ViewerRole::Owner) {
    // With 300 still due the owner is sent to the payments; with nothing due the order can simply
    // move.
    if (next->lock == StageLock::Paid && duePaise(order) > 0) return "Payments";
    return "Move to " + next->name;
  }
  if (next->lock == StageLock::Billed) return "Mark billed";
  if (next->lock == StageLock::Paid) return "Payments";
  return "Done — move to " + next->name;
}

int memberReplyCount(const AppState& state) {
  const ViewerIdentity viewer = viewerIdentity(state);
  if (viewer.role != ViewerRole::Member) return 0;
  const Team* team = personaTeam(state, viewer);
  if (team == nullptr) return 0;
  // A member's label needs a live order in one of the team's stages that has a stage after it.
  int count = 0;
  for (const Order& order : state.orders) {
    // Tests what nextStepLabel tests for a member without building the text, and looks the team up
    // once rather than per order.
    if (!order.cancelled && lists(*team, order.stageId) && nextStage(state, order) != nullptr) ++count;
  }
  return count;
}

NextStep takeNextStep(const AppState& state, const Order& order) {
  const Stage* next = nextStage(state, order);
  if (next == nullptr) return {};
  // Entering the billed stage goes through billing whatever is due, the paid stage only while
  // money is owed: a due of 300 opens billing, while 0 or -50 moves the order.
  const bool needsMoney = next->lock == StageLock::Billed || (next->lock == StageLock::Paid && duePaise(order) > 0);
  if (needsMoney) return {NextStepKind::OpenBilling, order.id, {}};
  return {NextStepKind::MoveStage, order.id, next->id};
}

}  // namespace ondaro
