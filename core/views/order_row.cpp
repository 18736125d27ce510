#include "views/order_row.h"

#include <string>

#include "format/dates.h"
#include "select/orders.h"
#include "select/stages.h"
#include "select/unread.h"
#include "views/avatar.h"
#include "views/bidi_isolate.h"
#include "views/message_preview.h"
#include "views/route_paths.h"
#include "views/stage_stamp.h"

namespace ondaro {
namespace {

// Who wrote the last message, before what it says: the owner's own as "You: ", a
// person's as their name; stage and money lines speak for themselves.
std::string previewLine(const AppState& state, const ThreadMessage* last) {
  if (!last) return {};
  std::string line;
  if (last->author == state.business.ownerName) {
    line = "You: ";
  } else if (isHuman(last->kind)) {
    line = isolated(last->author);
    line += ": ";
  }
  line += isolated(messagePreview(last));
  return line;
}

nlohmann::json stamp(const AppState& state, const Order& order) {
  if (order.cancelled) return {{"tone", "alert"}, {"text", "Cancelled"}};
  const Stage* stage = stageById(state, order.stageId);
  return stage ? stageStamp(*stage) : nlohmann::json(nullptr);
}

}  // namespace

nlohmann::json orderRow(const AppState& state, const Order& order, std::string_view openOrderId, Timestamp now) {
  const Client* client = clientById(state, order.clientId);
  const ThreadMessage* last = lastMessage(order);
  const int unread = order.cancelled ? 0 : unreadCount(state, orderThreadKey(order.id), order.messages);
  nlohmann::json unreadLabel = nullptr;
  if (unread > 0) unreadLabel = std::to_string(unread) + " unread";
  return {{"id", order.id},
          {"path", orderPath(order.id)},
          {"sel", order.id == openOrderId},
          {"avatar", toJson(avatarLook(client ? std::optional<std::string_view>(client->name) : std::nullopt))},
          {"name", client ? client->name : std::string()},
          {"code", orderCode(state, order)},
          {"when", last ? nlohmann::json(whenLabel(last->at, now)) : nlohmann::json(nullptr)},
          {"hot", unread > 0},
          {"title", order.title},
          {"preview", previewLine(state, last)},
          {"stamp", stamp(state, order)},
          {"unread", unread},
          {"unreadLabel", std::move(unreadLabel)}};
}

}  // namespace ondaro
