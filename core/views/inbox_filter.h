#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "model/app_state.h"
#include "views/order_facts.h"

namespace ondaro {

inline constexpr std::string_view kAllChip = "All";
inline constexpr std::string_view kNeedsReplyChip = "Needs reply";
inline constexpr std::string_view kBillingChip = "Billing";

// The inbox's chips, in order: "All", "Needs reply", the stages from the third up to
// the delivered stage (which, with those after it, falls under "Billing"), "Billing".
std::vector<std::string> inboxChips(const AppState& state);

// Whether an order, by its position in the state's list, passes the chosen chip. A chip
// that names no stage now (one renamed since it was chosen) lets nothing through.
class InboxFilter {
 public:
  InboxFilter(const AppState& state, std::string chip);
  bool passes(std::size_t position) const;

 private:
  enum class Rule { All, NeedsReply, Stages };
  const AppState& state_;
  const std::vector<OrderFacts>& facts_;
  Rule rule_ = Rule::All;
  std::unordered_set<std::string> stageIds_;
};

}  // namespace ondaro
