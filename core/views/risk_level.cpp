/*
 * Ranks an order by the first rule that fits: finished, then late or blocked, then awaiting a
 * reply, else on track. The constructor gathers the orders blocked by urgent pending requests
 * once, so judging each order needs only a lookup. The judge refers to the state without copying
 * it, so the state must outlive it.
 */
#include "views/risk_level.h"

#include "select/stages.h"

namespace ondaro {

// The level's number is the index, so kRiskLooks must keep the order of the enum.
const RiskLook& riskLook(RiskLevel level) { return kRiskLooks[static_cast<int>(level)]; }

RiskJudge::RiskJudge(const AppState& state, std::int64_t today)
    : state_(state), facts_(orderFacts(state)), today_(today) {
  for (const Request& request : state.requests) {
    if (request.status == RequestStatus::Pending && request.urgent && request.orderId) {
      urgentlyBlocked_.insert(*request.orderId);
    }
  }
}

RiskLevel RiskJudge::of(std::size_t position) const {
  const Order& order = state_.orders[position];
  const OrderFacts& facts = facts_[position];
  const Stage* stage = stageById(state_, order.stageId);
  const auto lock = stage ? stage->lock : std::nullopt;
  if (lock == StageLock::Billed || lock == StageLock::Paid) return RiskLevel::Done;
  // A delivered order is never late by its date; one due earlier today is not late yet.
  const bool late = lock != StageLock::Delivered && order.due.valid() && facts.dueDay < today_;
  if (late || urgentlyBlocked_.contains(order.id)) return RiskLevel::High;
  if (facts.awaitingReply) return RiskLevel::Med;
  return RiskLevel::Low;
}

}  // namespace ondaro
