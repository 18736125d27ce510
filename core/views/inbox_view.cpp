#include "views/inbox_view.h"

#include <algorithm>
#include <string>

#include "views/inbox_filter.h"
#include "views/inbox_order.h"
#include "views/order_row.h"
#include "views/view_params.h"

namespace ondaro {

nlohmann::json inboxView(const AppState& state, const nlohmann::json& params, Timestamp now) {
  std::string chip = textParam(params, "chip");
  if (chip.empty()) chip = kAllChip;
  nlohmann::json chips = nlohmann::json::array();
  for (const std::string& text : inboxChips(state)) chips.push_back({{"text", text}, {"on", text == chip}});

  const auto& positions = inboxOrder(state, chip);
  const std::size_t first = std::min(countParam(params, "first").value_or(0), positions.size());
  const std::size_t count = std::min(countParam(params, "count").value_or(positions.size()), positions.size() - first);
  const std::string openId = textParam(params, "openId");
  nlohmann::json rows = nlohmann::json::array();
  for (std::size_t i = first; i < first + count; ++i) rows.push_back(orderRow(state, state.orders[positions[i]], openId, now));

  return {{"chips", std::move(chips)},
          {"total", positions.size()},
          {"first", first},
          {"rows", std::move(rows)},
          {"empty", positions.empty() ? nlohmann::json("Nothing here.") : nlohmann::json(nullptr)}};
}

}  // namespace ondaro
