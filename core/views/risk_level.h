#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/app_state.h"
#include "views/order_facts.h"

namespace ondaro {

enum class RiskLevel { High, Med, Low, Done };

struct RiskLook {
  RiskLevel level;
  std::string_view key;
  std::string_view label;
};

// The levels in the legend's order.
inline constexpr RiskLook kRiskLooks[] = {
    {RiskLevel::High, "high", "At risk"},
    {RiskLevel::Med, "med", "Watch"},
    {RiskLevel::Low, "low", "On track"},
    {RiskLevel::Done, "done", "Done"},
};

const RiskLook& riskLook(RiskLevel level);

// How much a live order, by its position in the state's list, needs attention, judged
// on a given local day (a day number from localDayNumber).
class RiskJudge {
 public:
  RiskJudge(const AppState& state, std::int64_t today);
  RiskLevel of(std::size_t position) const;

 private:
  const AppState& state_;
  const std::vector<OrderFacts>& facts_;
  std::int64_t today_;
  std::unordered_set<std::string> urgentlyBlocked_;
};

}  // namespace ondaro
