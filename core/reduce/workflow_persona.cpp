/*
 * Applies changes to the stage line, to which team does a stage, and to the viewer, the seen marks
 * and the toasts. An action that does not apply gets the same state pointer back, and one that
 * would strand orders gets a refusal toast; otherwise a draft copy is edited and committed. Checks
 * run against the current state before the draft is made. Deleting a stage and giving it to a team
 * both go through withStageOwner, which keeps the teams' lists in step with the stage line.
 */
#include "reduce/workflow_persona.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "format/code_points.h"
#include "load/dataset_error.h"
#include "load/initial_state.h"
#include "reduce/shared_ops.h"
#include "reduce/text_ops.h"
#include "select/stages.h"

namespace ondaro {
namespace {

std::string quoted(const std::string& name) { return "“" + name + "”"; }

// Reads a count kept with the order list, so nothing is scanned here.
bool holdsLiveOrder(const AppState& state, const Id& stageId) { return state.orders.tally().in(stageId) > 0; }

// Scans the orders themselves, and a cancelled order that was billed counts too.
bool holdsBilledOrder(const AppState& state, const Id& stageId) {
  return std::any_of(state.orders.begin(), state.orders.end(),
                     [&](const Order& order) { return order.billing && order.stageId == stageId; });
}

// Every team's stage list with the stage taken out, and put last on the new owner's.
List<Team> withStageOwner(const List<Team>& teams, const Id& stageId, const std::optional<Id>& ownerId) {
  List<Team> result = teams;
  for (std::size_t i = 0; i < teams.size(); ++i) {
    std::vector<Id> stageIds;
    for (const Id& id : teams[i].stageIds) {
      if (id != stageId) stageIds.push_back(id);
    }
    // An empty `ownerId` equals no team's id, so the stage is then only taken out. A new owner
    // gets it last: a team with a, b, c that is given a again ends with b, c, a.
    if (teams[i].id == ownerId) stageIds.push_back(stageId);
    // Teams whose list comes out the same are not replaced, so their records stay shared with the
    // old state.
    if (stageIds == teams[i].stageIds) continue;
    Team team = teams[i];
    team.stageIds = std::move(stageIds);
    result = result.replacedAt(i, std::move(team));
  }
  return result;
}

// "o:" plus an order's id, or "c:" plus a team's id.
bool namesThread(const AppState& state, std::string_view key) {
  // The length test comes first because key[1] and substr(2) need two characters.
  if (key.size() < 2 || key[1] != ':') return false;
  const std::string_view id = key.substr(2);
  if (key[0] == 'o') return indexById(state.orders, id).has_value();
  if (key[0] == 'c') return indexById(state.teams, id).has_value();
  return false;
}

bool canBeViewer(const AppState& state, const Id& id) {
  if (id == kOwnerViewer) return true;
  const auto index = indexById(state.members, id);
  // A pending member exists in the list but cannot be the viewer yet.
  return index && !state.members[*index].pending;
}

}  // namespace

StatePtr stageAdd(const StatePtr& state, const StageAdd& action, Context& ctx) {
  const AppState& s = *state;
  const int after = stageIndex(s, action.afterId);

  AppState next = s;
  // The new stage goes right behind `afterId`: index 2 inserts at 3, and an index of -1 inserts at
  // the front. The fresh id is checked against the stages of the current state, so it cannot match
  // one already there.
  next.stages = next.stages.insertedAt(static_cast<std::size_t>(after + 1),
                                       Stage{freshId(s.stages, 's', ctx), action.name, std::nullopt});
  appendLog(next, ctx, LogKind::Workflow, "Workflow: added stage " + quoted(action.name));
  return commit(std::move(next));
}

StatePtr stageRename(const StatePtr& state, const StageRename& action, Context&) {
  const AppState& s = *state;
  const auto index = indexById(s.stages, action.id);
  // Returning the same pointer for an unknown stage, a blank name or the name it already has tells
  // callers that nothing changed.
  if (!index || isBlankTyped(action.name) || s.stages[*index].name == action.name) return state;

  Stage stage = s.stages[*index];
  stage.name = action.name;
  AppState next = s;
  next.stages = next.stages.replacedAt(*index, std::move(stage));
  return commit(std::move(next));
}

StatePtr stageMove(const StatePtr& state, const StageMove& action, Context& ctx) {
  const AppState& s = *state;
  const auto index = indexById(s.stages, action.id);
  if (!index || (action.dir != -1 && action.dir != 1)) return state;
  // Signed arithmetic lets the first stage moved by -1 give -1, which the range check catches; an
  // unsigned index would wrap to a huge number.
  const auto from = static_cast<std::int64_t>(*index);
  const std::int64_t to = from + action.dir;
  if (to < 0 || to >= static_cast<std::int64_t>(s.stages.size())) return state;
  const Stage& moving = s.stages[*index];
  const Stage& neighbour = s.stages[static_cast<std::size_t>(to)];
  // The anchor stages keep their order among themselves.
  if (moving.lock && neighbour.lock) return state;
  // Billed orders stay at or after the billed stage: only a move back below billing,
  // which settles what happens to their money, takes them before it.
  const Stage& earlier = from < to ? moving : neighbour;
  // Moving a stage right or its neighbour left is the same swap, so both are judged as one pair.
  // With Billed at 3 and a stage X at 4, moving Billed by 1 or X by -1 makes Billed `earlier` and
  // X `later`, and billed orders in X refuse either move.
  const Stage& later = from < to ? neighbour : moving;
  if (earlier.lock == StageLock::Billed && holdsBilledOrder(s, later.id)) {
    return refuse(s, "Can't move — " + quoted(later.name) + " holds billed orders, which stay after " +
                         quoted(earlier.name) + ".");
  }

  AppState next = s;
  next.stages = next.stages.swapped(*index, static_cast<std::size_t>(to));
  // `moving` still refers to the old state, which the swap in the draft leaves as it was, so the
  // name is the right one.
  appendLog(next, ctx, LogKind::Workflow, "Workflow: moved stage " + quoted(moving.name));
  return commit(std::move(next));
}

StatePtr stageDelete(const StatePtr& state, const StageDelete& action, Context& ctx) {
  const AppState& s = *state;
  const auto index = indexById(s.stages, action.id);
  // Anchor stages cannot be deleted, because other rules find them by their lock.
  if (!index || s.stages[*index].lock) return state;
  const Stage& stage = s.stages[*index];
  if (holdsLiveOrder(s, stage.id)) return refuse(s, "Can't delete — orders are in this stage. Move them first.");

  AppState next = s;
  next.stages = next.stages.erasedAt(*index);
  // The id must leave the teams' lists along with the stage, or a team would go on listing a stage
  // that is gone.
  next.teams = withStageOwner(s.teams, stage.id, std::nullopt);
  appendLog(next, ctx, LogKind::Workflow, "Workflow: removed stage " + quoted(stage.name));
  return commit(std::move(next));
}

StatePtr stageTeam(const StatePtr& state, const StageTeam& action, Context& ctx) {
  const AppState& s = *state;
  const auto index = indexById(s.stages, action.id);
  const auto team = action.teamId ? indexById(s.teams, *action.teamId) : std::nullopt;
  // No team id means the owner takes the stage, while a team id that names no team drops the
  // action. Both leave `team` empty, so `action.teamId` has to tell them apart.
  if (!index || (action.teamId && !team)) return state;
  const Stage& stage = s.stages[*index];

  AppState next = s;
  next.teams = withStageOwner(s.teams, stage.id, action.teamId);
  const std::string doer = team ? s.teams[*team].name : "the owner";
  appendLog(next, ctx, LogKind::Workflow, "Workflow: " + quoted(stage.name) + " now done by " + doer);
  return commit(std::move(next));
}

StatePtr setViewer(const StatePtr& state, const SetViewer& action, Context&) {
  const AppState& s = *state;
  if (!canBeViewer(s, action.id)) return state;
  // Choosing the current viewer again still clears the seen marks, so it changes nothing only when
  // there are none.
  if (s.viewer == action.id && s.seen.empty()) return state;

  AppState next = s;
  next.viewer = action.id;
  next.seen = SeenMarks();
  return commit(std::move(next));
}

StatePtr setSeen(const StatePtr& state, const SetSeen& action, Context& ctx) {
  const AppState& s = *state;
  // The first mark for a thread stands: opening it again does not move its time. Marks go away
  // when a viewer is set.
  if (s.seen.find(action.key) || !namesThread(s, action.key)) return state;

  AppState next = s;
  next.seen = s.seen.with(action.key, ctx.now);
  return commit(std::move(next));
}

StatePtr dismissToast(const StatePtr& state, const DismissToast&, Context&) {
  const AppState& s = *state;
  if (s.toasts.empty()) return state;

  AppState next = s;
  // Takes the toast at the front of the list; the others move up one place.
  next.toasts = next.toasts.erasedAt(0);
  return commit(std::move(next));
}

StatePtr reset(const StatePtr& state, const Reset& action, Context& ctx) {
  try {
    // The new state is built whole from the dataset before anything is handed back, so a dataset
    // that raises DatasetError leaves the running state in place. Other exceptions pass through to
    // the caller.
    return commit(buildInitialState(action.json, ctx.now));
  } catch (const DatasetError&) {
    return state;
  }
}

}  // namespace ondaro
