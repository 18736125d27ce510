/*
 * Routes an action to the one function that handles its type and returns that function's state
 * unchanged. `std::visit` picks the handler from a set of lambdas merged into a single callable,
 * and the lambdas pass on the same `state` and `ctx`. No rule about orders, teams or requests is
 * kept here; those belong to the handlers.
 */
#include "reduce/reduce.h"

#include "reduce/business_setup.h"
#include "reduce/orders.h"
#include "reduce/requests_channels.h"
#include "reduce/workflow_persona.h"

namespace ondaro {
namespace {

// Inherits from every lambda and brings their call operators into one overload set. Without the
// `using` line a call would find the same name in several bases and be ambiguous.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
// Lets the template arguments be deduced from the lambdas in the braces, whose types cannot be
// written out. C++17 needs this guide for an aggregate.
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

// A new action type needs its own lambda here: there is no catch-all, so an alternative that no
// handler accepts stops the build instead of being ignored at run time. Each handler must also
// return `StatePtr`, because `std::visit` requires one common result type.
StatePtr reduce(const StatePtr& state, const Action& action, Context& ctx) {
  return std::visit(
      Overloaded{
          [&](const CreateOrder& a) { return createOrder(state, a, ctx); },
          [&](const MoveStage& a) { return moveStage(state, a, ctx); },
          [&](const CancelOrder& a) { return cancelOrder(state, a, ctx); },
          [&](const MarkBilled& a) { return markBilled(state, a, ctx); },
          [&](const RecordPayment& a) { return recordPayment(state, a, ctx); },
          [&](const Settle& a) { return settle(state, a, ctx); },
          [&](const SendMessage& a) { return sendMessage(state, a, ctx); },
          [&](const AddRequest& a) { return addRequest(state, a, ctx); },
          [&](const ResolveRequest& a) { return resolveRequest(state, a, ctx); },
          [&](const RecordRequestExpense& a) { return recordRequestExpense(state, a, ctx); },
          [&](const AddExpense& a) { return addExpense(state, a, ctx); },
          [&](const SendChannel& a) { return sendChannel(state, a, ctx); },
          [&](const BroadcastToTeams& a) { return broadcastToTeams(state, a, ctx); },
          [&](const StageAdd& a) { return stageAdd(state, a, ctx); },
          [&](const StageRename& a) { return stageRename(state, a, ctx); },
          [&](const StageMove& a) { return stageMove(state, a, ctx); },
          [&](const StageDelete& a) { return stageDelete(state, a, ctx); },
          [&](const StageTeam& a) { return stageTeam(state, a, ctx); },
          [&](const SetViewer& a) { return setViewer(state, a, ctx); },
          [&](const SetSeen& a) { return setSeen(state, a, ctx); },
          [&](const DismissToast& a) { return dismissToast(state, a, ctx); },
          [&](const Reset& a) { return reset(state, a, ctx); },
          [&](const BusinessRename& a) { return businessRename(state, a, ctx); },
          [&](const BusinessCity& a) { return businessCity(state, a, ctx); },
          [&](const OwnerRename& a) { return ownerRename(state, a, ctx); },
          [&](const TeamAdd& a) { return teamAdd(state, a, ctx); },
          [&](const TeamRename& a) { return teamRename(state, a, ctx); },
          [&](const TeamDelete& a) { return teamDelete(state, a, ctx); },
          [&](const MemberAdd& a) { return memberAdd(state, a, ctx); },
          [&](const MemberJoin& a) { return memberJoin(state, a, ctx); },
          [&](const MemberTeam& a) { return memberTeam(state, a, ctx); },
          [&](const MemberRename& a) { return memberRename(state, a, ctx); },
          [&](const MemberDelete& a) { return memberDelete(state, a, ctx); },
      },
      action);
}

}  // namespace ondaro
