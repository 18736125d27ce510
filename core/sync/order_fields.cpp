#include "sync/order_fields.h"

#include <string_view>
#include <utility>

namespace ondaro::sync {
namespace {

// Each action's field that names an existing order. A new order's own id is not one:
// it names the order the action makes.
const std::pair<std::string_view, const char*> kOrderFields[] = {
    {"MOVE_STAGE", "orderId"},     {"CANCEL_ORDER", "orderId"}, {"MARK_BILLED", "orderId"},
    {"RECORD_PAYMENT", "orderId"}, {"SETTLE", "orderId"},       {"SEND_MESSAGE", "orderId"},
    {"ADD_REQUEST", "orderId"},
};

// The field of the action that names an order, when its type has one.
const char* orderFieldOf(const Json& action) {
  const auto type = action.find("type");
  if (type == action.end() || !type->is_string()) return nullptr;
  for (const auto& [name, field] : kOrderFields) {
    if (name == type->get_ref<const std::string&>()) return field;
  }
  return nullptr;
}

}  // namespace

bool namesAnOrder(const Json& action) {
  const char* field = orderFieldOf(action);
  if (!field) return false;
  const auto value = action.find(field);
  return value != action.end() && value->is_string();
}

Json withOrdersMoved(const Json& action, const std::map<Id, Id>& moves) {
  Json moved = action;
  if (moves.empty() || !namesAnOrder(action)) return moved;
  Json& value = moved[orderFieldOf(action)];
  if (const auto to = moves.find(value.get<std::string>()); to != moves.end()) value = to->second;
  return moved;
}

}  // namespace ondaro::sync
