/*
 * Decides whether one person may carry out one action on a given state, and gives the refusal text
 * when they may not. refusalFor settles what needs no look at the work itself: a reset, the owner,
 * and people who are unknown or still pending. What is left goes to memberRefusal, which checks
 * six kinds of action against the member's team, its stages and the order, and looks the others up
 * in the kOwnersOnly table. The state is only read here, so the answer holds for the state as it
 * was before the action.
 */
#include "sync/permissions.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "reduce/setup_rules.h"
#include "reduce/shared_ops.h"
#include "select/stages.h"
#include "sync/overloaded.h"

namespace ondaro::sync {
namespace {

using Refusal = std::optional<std::string>;

// Counts up from 0 until the alternative at Index is Wanted, so the position is worked out at
// compile time and follows along when Action's alternatives are reordered. A type that is not in
// Action runs past the last alternative and does not compile.
template <class Wanted, std::size_t Index = 0>
constexpr std::size_t alternative() {
  if constexpr (std::is_same_v<std::variant_alternative_t<Index, Action>, Wanted>) {
    return Index;
  } else {
    return alternative<Wanted, Index + 1>();
  }
}

struct OwnersOnly {
  std::size_t action;
  std::string_view refusal;
};

// Given for each failed step of a member, whether by a move, a billing or a settling.
constexpr std::string_view kOwnerMoves = "Only the owner can move an order back or past a stage your team doesn't do.";
constexpr std::string_view kOwnerRequests = "Only the owner can approve or decline requests.";
constexpr std::string_view kOwnerExpenses = "Only the owner can record expenses.";
constexpr std::string_view kOwnerWorkflow = "Only the owner can change the workflow.";

// What only the owner does, and what a member is told on trying it. Everything a
// member's screens offer is decided in memberRefusal instead.
constexpr OwnersOnly kOwnersOnly[] = {
    {alternative<CreateOrder>(), "Only the owner can take new orders."},
    {alternative<CancelOrder>(), "Only the owner can cancel an order."},
    {alternative<RecordPayment>(), "Only the owner can record payments."},
    {alternative<ResolveRequest>(), kOwnerRequests},
    {alternative<RecordRequestExpense>(), kOwnerExpenses},
    {alternative<AddExpense>(), kOwnerExpenses},
    {alternative<BroadcastToTeams>(), "Only the owner can broadcast to the teams."},
    {alternative<StageAdd>(), kOwnerWorkflow},
    {alternative<StageRename>(), kOwnerWorkflow},
    {alternative<StageMove>(), kOwnerWorkflow},
    {alternative<StageDelete>(), kOwnerWorkflow},
    {alternative<StageTeam>(), kOwnerWorkflow},
    {alternative<BusinessRename>(), kOwnerSetsUp},
    {alternative<BusinessCity>(), kOwnerSetsUp},
    {alternative<OwnerRename>(), kOwnerSetsUp},
    {alternative<TeamAdd>(), kOwnerSetsUp},
    {alternative<TeamRename>(), kOwnerSetsUp},
    {alternative<TeamDelete>(), kOwnerSetsUp},
    {alternative<MemberAdd>(), kOwnerSetsUp},
    {alternative<MemberJoin>(), kOwnerSetsUp},
    {alternative<MemberTeam>(), kOwnerSetsUp},
    {alternative<MemberRename>(), kOwnerSetsUp},
    {alternative<MemberDelete>(), kOwnerSetsUp},
};

// A business that several people work on is never started over from one device.
constexpr std::string_view kNoReset = "Can't start over — this business is shared with its people.";
constexpr std::string_view kNotAPerson = "You are no longer one of this business's people.";
constexpr std::string_view kNotJoined = "You can work on this business once you have joined it.";

bool lists(const Team& team, const Id& stageId) {
  return std::find(team.stageIds.begin(), team.stageIds.end(), stageId) != team.stageIds.end();
}

// The stage after the order's, when the order is live on a stage the team does: the one
// step a member's queue offers.
const Stage* nextStageForTeam(const AppState& state, const Team* team, const Order& order) {
  if (!team || order.cancelled || !lists(*team, order.stageId)) return nullptr;
  const int index = stageIndex(state, order.stageId);
  // The negative test has to come before the cast: -1 would become the largest size_t, and adding
  // 1 would wrap to 0 and pick the first stage. With four stages, index 2 gives the stage at 3,
  // and index 3 gives nothing.
  if (index < 0 || static_cast<std::size_t>(index) + 1 >= state.stages.size()) return nullptr;
  return &state.stages[static_cast<std::size_t>(index) + 1];
}

// A member's queue: the live orders from the first stage up to the team's last one.
bool inQueue(const AppState& state, const Team* team, const Order& order) {
  if (!team || order.cancelled) return false;
  // Starts below each valid index, so a team without stages has an empty queue. A team that does
  // stages 1 and 3 gets limit 3, and its queue then takes in orders on 0 and 2 as well.
  int limit = -1;
  for (const Id& stageId : team->stageIds) limit = std::max(limit, stageIndex(state, stageId));
  const int index = stageIndex(state, order.stageId);
  return index >= 0 && index <= limit;
}

// The pointer leads into state.orders and holds only while that list is unchanged.
const Order* orderOf(const AppState& state, const Id& id) {
  const auto index = indexById(state.orders, id);
  return index ? &state.orders[*index] : nullptr;
}

Refusal refused(std::string_view text) { return std::string(text); }

// The shared check behind moving, billing and settling: finds the one step the team may take and
// lets `fits` say whether the action is that step. `fits` is a plain function pointer, so the
// lambdas passed in can't capture; what they compare with comes through toStageId.
Refusal movesOn(const AppState& state, const Team* team, const Id& orderId, bool (*fits)(const Stage&, const Id&),
                const Id& toStageId) {
  const Order* order = orderOf(state, orderId);
  // An order that is gone is the reducer's to pass over.
  if (!order) return std::nullopt;
  const Stage* next = nextStageForTeam(state, team, *order);
  if (!next || !fits(*next, toStageId)) return refused(kOwnerMoves);
  return std::nullopt;
}

// std::visit prefers a handler that names the action's type, and the generic one at the end takes
// the rest. Each handler has to return Refusal, as std::visit needs one result type.
Refusal memberRefusal(const AppState& state, const Member& member, const Action& action) {
  const Team* team = teamById(state, member.teamId);
  return std::visit(
      Overloaded{
          [&](const MoveStage& move) {
            // Only forward by one, and without the reason or money choice a move back needs.
            if (move.reason || move.paymentsChoice) return refused(kOwnerMoves);
            // For an order on stage 1 of a team that does stage 1, a move to stage 2 passes, while
            // 0, 1 or 3 is refused.
            return movesOn(state, team, move.orderId, [](const Stage& next, const Id& to) { return next.id == to; },
                           move.toStageId);
          },
          [&](const MarkBilled& billed) {
            // Billing counts as a step onward, so the next stage has to be the one locked as
            // Billed. The empty Id only fills the parameter.
            return movesOn(state, team, billed.orderId,
                           [](const Stage& next, const Id&) { return next.lock == StageLock::Billed; }, Id());
          },
          [&](const Settle& settle) {
            return movesOn(state, team, settle.orderId,
                           [](const Stage& next, const Id&) { return next.lock == StageLock::Paid; }, Id());
          },
          [&](const SendMessage& message) -> Refusal {
            const Order* order = orderOf(state, message.orderId);
            // An order that isn't found is let through, as in movesOn.
            if (order && !inQueue(state, team, *order)) {
              return refused("You can write only on the orders in your queue.");
            }
            return std::nullopt;
          },
          [&](const AddRequest& request) -> Refusal {
            // A request need not be about an order; a missing id and an empty one both mean that.
            if (!request.orderId || request.orderId->empty()) return std::nullopt;
            const Order* order = orderOf(state, *request.orderId);
            if (order && !inQueue(state, team, *order)) {
              return refused("A request can name only an order in your queue.");
            }
            return std::nullopt;
          },
          [&](const SendChannel& channel) -> Refusal {
            if (channel.teamId != member.teamId) return refused("You can write only in your team's channel.");
            return std::nullopt;
          },
          [&](const auto&) -> Refusal {
            // This is the same numbering alternative() gives the table's rows. An action with
            // neither a handler above nor a row is allowed, so a new action meant for the owner
            // alone needs a row.
            const std::size_t kind = action.index();
            for (const OwnersOnly& rule : kOwnersOnly) {
              if (rule.action == kind) return refused(rule.refusal);
            }
            return std::nullopt;
          },
      },
      action);
}

}  // namespace

std::optional<std::string> refusalFor(const AppState& state, const Id& person, const Action& action) {
  // Comes before the owner's pass, because the owner is refused a reset too.
  if (std::holds_alternative<Reset>(action)) return refused(kNoReset);
  // The owner is known by this id alone and isn't looked up among the members.
  if (person == kOwnerViewer) return std::nullopt;
  const auto member = indexById(state.members, person);
  if (!member) return refused(kNotAPerson);
  // Someone invited acts once they have joined, as the persona switcher offers them only then.
  if (state.members[*member].pending) return refused(kNotJoined);
  return memberRefusal(state, state.members[*member], action);
}

}  // namespace ondaro::sync
