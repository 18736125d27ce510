#pragma once

#include "model/context.h"
#include "reduce/actions.h"
#include "reduce/reduce.h"

namespace ondaro {

// What members ask of the owner, the money spent, and the talk in team channels.
StatePtr addRequest(const StatePtr& state, const AddRequest& action, Context& ctx);
StatePtr resolveRequest(const StatePtr& state, const ResolveRequest& action, Context& ctx);
StatePtr recordRequestExpense(const StatePtr& state, const RecordRequestExpense& action, Context& ctx);
StatePtr addExpense(const StatePtr& state, const AddExpense& action, Context& ctx);
StatePtr sendChannel(const StatePtr& state, const SendChannel& action, Context& ctx);
StatePtr broadcastToTeams(const StatePtr& state, const BroadcastToTeams& action, Context& ctx);

}  // namespace ondaro
