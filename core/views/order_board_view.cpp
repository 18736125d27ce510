/*
 * Draws the columns that boardColumns gives, cutting each to its own card limit while still
 * reporting its full count. Columns and limits are matched by index, so the limits param must
 * follow the board's column order.
 */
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

std::size_t limitOf(const ViewParams& params, std::size_t column) {
  const auto found = params.find("limits");
  // Missing limits, a value that is not an array and an array too short for this column fall back
  // to the default, as does an entry that is not a count. With limits [40], column 0 draws up to
  // 40 cards and column 1 up to 20.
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

void writeColumn(JsonWriter& out, const AppState& state, const BoardColumn& column, std::size_t limit, Timestamp now) {
  // A column of 25 orders with a limit of 20 draws 20 cards, reports a count of 25 and sets more
  // to true.
  const std::size_t shown = std::min(limit, column.orders.size());
  JsonObject drawn(out);
  drawn.field("title", column.title).field("count", column.orders.size());
  {
    JsonArray cards(drawn.key("cards"));
    // A column holds positions in state.orders, not orders, so it must be used with the same state
    // it was built from.
    for (std::size_t k = 0; k < shown; ++k) writeCard(cards.out(), state, state.orders[column.orders[k]], now);
  }
  drawn.field("more", shown < column.orders.size());
}

}  // namespace

void orderBoardView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now) {
  const auto& board = boardColumns(state);
  JsonObject view(out);
  {
    JsonArray columns(view.key("columns"));
    for (std::size_t i = 0; i < board.size(); ++i) writeColumn(columns.out(), state, board[i], limitOf(params, i), now);
  }
  view.field("emptyColumn", "Nothing here");
}

}  // namespace ondaro
