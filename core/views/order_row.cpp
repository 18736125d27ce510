/*
 * Writes one order as a JSON row: the client, the last message and the unread count are looked up
 * first, then the fields are emitted in sequence. The client and the last message may each be
 * missing, and the row still carries its full set of fields, with empty or null values in their
 * place.
 */
#include "views/order_row.h"

#include <optional>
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
    // The name and the text are isolated separately, so the direction of one does not carry over
    // into the other or move the colon.
    line = isolated(last->author);
    line += ": ";
  }
  line += isolated(messagePreview(last));
  return line;
}

// Cancellation is tested first, so a cancelled order never shows the stage it stopped at.
void writeStamp(JsonWriter& out, const AppState& state, const Order& order) {
  if (order.cancelled) {
    JsonObject(out).field("tone", "alert").field("text", "Cancelled");
  } else {
    writeStageStamp(out, stageById(state, order.stageId));
  }
}

}  // namespace

void writeOrderRow(JsonWriter& out, const AppState& state, const Order& order, std::string_view openOrderId,
                   Timestamp now) {
  const Client* client = clientById(state, order.clientId);
  const ThreadMessage* last = lastMessage(order);
  // A cancelled order counts as fully read, which also turns off "hot" and leaves "unreadLabel"
  // null below.
  const int unread = order.cancelled ? 0 : unreadCount(state, orderThreadKey(order.id), order.messages);
  JsonObject row(out);
  row.field("id", order.id).field("path", orderPath(order.id)).field("sel", order.id == openOrderId);
  writeAvatar(row.key("avatar"), avatarLook(client ? std::optional<std::string_view>(client->name) : std::nullopt));
  row.field("name", client ? std::string_view(client->name) : std::string_view())
      .field("code", orderCode(state, order))
      .field("when", last ? std::optional(whenLabel(last->at, now)) : std::nullopt)
      .field("hot", unread > 0)
      .field("title", order.title)
      .field("preview", previewLine(state, last));
  writeStamp(row.key("stamp"), state, order);
  row.field("unread", unread)
      .field("unreadLabel", unread > 0 ? std::optional(std::to_string(unread) + " unread") : std::nullopt);
}

}  // namespace ondaro
