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

nlohmann::json card(const AppState& state, const Order& order, Timestamp now) {
  std::string due = "due ";
  due += dayLabel(order.due, now);
  return {{"id", order.id},
          {"path", orderPath(order.id)},
          {"code", orderCode(state, order)},
          {"unread", unreadCount(state, orderThreadKey(order.id), order.messages) > 0},
          {"client", clientName(state, order)},
          {"title", order.title},
          {"due", std::move(due)}};
}

}  // namespace

nlohmann::json orderBoardView(const AppState& state, const nlohmann::json& params, Timestamp now) {
  nlohmann::json columns = nlohmann::json::array();
  const auto& board = boardColumns(state);
  for (std::size_t i = 0; i < board.size(); ++i) {
    const BoardColumn& column = board[i];
    nlohmann::json cards = nlohmann::json::array();
    const std::size_t shown = std::min(limitOf(params, i), column.orders.size());
    for (std::size_t k = 0; k < shown; ++k) cards.push_back(card(state, state.orders[column.orders[k]], now));
    columns.push_back({{"title", column.title},
                       {"count", column.orders.size()},
                       {"cards", std::move(cards)},
                       {"more", shown < column.orders.size()}});
  }
  return {{"columns", std::move(columns)}, {"emptyColumn", "Nothing here"}};
}

}  // namespace ondaro
