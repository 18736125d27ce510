#pragma once

#include "model/context.h"
#include "reduce/actions.h"
#include "reduce/reduce.h"

namespace ondaro {

// An order's life: taken, moved along the stage line, billed, paid, settled, cancelled.
StatePtr createOrder(const StatePtr& state, const CreateOrder& action, Context& ctx);
StatePtr moveStage(const StatePtr& state, const MoveStage& action, Context& ctx);
StatePtr cancelOrder(const StatePtr& state, const CancelOrder& action, Context& ctx);
StatePtr markBilled(const StatePtr& state, const MarkBilled& action, Context& ctx);
StatePtr recordPayment(const StatePtr& state, const RecordPayment& action, Context& ctx);
StatePtr settle(const StatePtr& state, const Settle& action, Context& ctx);
StatePtr sendMessage(const StatePtr& state, const SendMessage& action, Context& ctx);

}  // namespace ondaro
