#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/app_state.h"

namespace ondaro {

// The live orders a member works on or watches: every order from the first stage up
// to the team's last stage, in the state's order. Empty for the owner and for a team
// that owns no stage. The pointers are into the state.
std::vector<const Order*> queueOrders(const AppState& state);

// The text of the button that moves the order on for the current persona, or none
// when the persona may not move it: "Move to Ready", "Payments", "Mark billed",
// "Done — move to Making".
std::optional<std::string> nextStepLabel(const AppState& state, const Order& order);

// The member's queue badge: the orders in the queue that have a next-step label.
int memberReplyCount(const AppState& state);

// What the next-step button does: nothing, open the billing sheet for the order, or
// send MOVE_STAGE with these fields (and no reason, payments choice or bill reference).
enum class NextStepKind { Nothing, OpenBilling, MoveStage };

struct NextStep {
  NextStepKind kind = NextStepKind::Nothing;
  Id orderId;
  Id toStageId;  // the next stage, for MoveStage
};

// The next step never moves an order into the billed stage, nor into the paid stage
// while money is due: both go through the billing sheet.
NextStep takeNextStep(const AppState& state, const Order& order);

}  // namespace ondaro
