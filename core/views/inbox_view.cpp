/*
 * Draws one window of the list that inboxOrder settles for the chip. The order is found first,
 * because the window, the total and the empty line are all measured against it.
 */
#include "views/inbox_view.h"

#include <algorithm>
#include <optional>
#include <string>

#include "views/inbox_filter.h"
#include "views/inbox_order.h"
#include "views/order_row.h"
#include "views/view_params.h"

namespace ondaro {

void inboxView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now) {
  std::string chip = textParam(params, "chip");
  if (chip.empty()) chip = kAllChip;
  const auto& positions = inboxOrder(state, chip);
  // Held to the list's length before the count is worked out, or the unsigned subtraction below
  // would wrap. In a list of 10, first 8 with count 5 gives 2 rows; first 12 becomes 10 with none.
  const std::size_t first = std::min(countParam(params, "first").value_or(0), positions.size());
  const std::size_t count = std::min(countParam(params, "count").value_or(positions.size()), positions.size() - first);
  const std::string openId = textParam(params, "openId");

  JsonObject inbox(out);
  {
    JsonArray chips(inbox.key("chips"));
    for (const std::string& text : inboxChips(state)) {
      JsonObject(chips.out()).field("text", text).field("on", text == chip);
    }
  }
  inbox.field("total", positions.size()).field("first", first);
  {
    JsonArray rows(inbox.key("rows"));
    for (std::size_t i = first; i < first + count; ++i) {
      writeOrderRow(rows.out(), state, state.orders[positions[i]], openId, now);
    }
  }
  inbox.field("empty", positions.empty() ? std::optional("Nothing here.") : std::nullopt);
}

}  // namespace ondaro
