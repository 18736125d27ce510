#include "views/order_board_view.h"

#include <algorithm>
#include <string>

#include "format/dates.h"
#include "select/orders.h"
#include "select/unread.h"
#include "views/board_columns.h"
#include "views/route_paths.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

std::size_t limitOf(const nlohmann::json& params, std::size_t column) {
  const auto found = params.find("limits");
  if (found == params.end() || !found->is_array() || column >= found->size()) return kBoardCards;
  return countValue((*found)[column]).value_or(kBoardCards);
}

void writeCard(JsonWriter& out, const AppState& state, const Order& order, Timestamp now) {
  std::string due = "due ";
  due += dayLabel(order.due, now);
  JsonObject(out)
      .field("id", order.id)
      .field("path", orderPath(order.id))
      .field("code", orderCode(state, order))
      .field("unread", unreadCount(state, orderThreadKey(order.id), order.messages) > 0)
      .field("client", clientName(state, order))
      .field("title", order.title)
      .field("due", due);
}

}  // namespace

void orderBoardView(JsonWriter& out, const AppState& state, const nlohmann::json& params, Timestamp now) {
  JsonObject view(out);
  {
    JsonArray columns(view.key("columns"));
    const auto& board = boardColumns(state);
    for (std::size_t i = 0; i < board.size(); ++i) {
      const BoardColumn& column = board[i];
      const std::size_t shown = std::min(limitOf(params, i), column.orders.size());
      JsonObject written(columns.out());
      written.field("title", column.title).field("count", column.orders.size());
      {
        JsonArray cards(written.key("cards"));
        for (std::size_t k = 0; k < shown; ++k) writeCard(cards.out(), state, state.orders[column.orders[k]], now);
      }
      written.field("more", shown < column.orders.size());
    }
  }
  view.field("emptyColumn", "Nothing here");
}

}  // namespace ondaro
