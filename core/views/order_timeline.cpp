#include "views/order_timeline.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "format/dates.h"
#include "select/identity.h"
#include "views/bidi_isolate.h"
#include "views/handoff_text.h"
#include "views/message_preview.h"
#include "views/request_card.h"

namespace ondaro {
namespace {

std::string stampedAt(Timestamp at, Timestamp now) { return dayLabel(at, now) + " " + timeLabel(at); }

void writeMessageEntry(JsonWriter& out, const AppState& state, const ThreadMessage& message, std::size_t index,
                       const std::string& viewerName, Timestamp now) {
  std::string key = "m";
  key += std::to_string(index);
  JsonObject entry(out);
  if (!isHuman(message.kind)) {
    // A hand-off line always names its author, even the persona's own.
    entry.field("kind", "handoff")
        .field("key", key)
        .field("money", message.kind == MessageKind::Money)
        .field("text", handoffText(message.text))
        .field("who", isolated(message.author) + " · " + stampedAt(message.at, now));
    return;
  }
  const bool own = message.author == viewerName;
  // The owner's words in an order's thread pass on what the client said.
  const bool clientNote = message.author == state.business.ownerName && message.kind == MessageKind::Text;
  entry.field("kind", "bubble")
      .field("key", key)
      .field("own", own)
      .field("note", clientNote)
      .field("photo", message.kind == MessageKind::Photo ? kPhotoText : nullptr)
      .field("meta", (own ? std::string("You") : isolated(message.author)) + " · " + stampedAt(message.at, now))
      .field("text", message.text);
}

}  // namespace

std::vector<TimelineItem> inTimeOrder(std::vector<TimelineItem> messages, std::vector<TimelineItem> requests) {
  const auto earlier = [](const TimelineItem& a, const TimelineItem& b) { return a.at < b.at; };
  // Lines are written with the clock, so a thread is nearly always in time order already,
  // and a long one is redrawn after every line sent: sorting it each time would cost more
  // than everything else the screen does.
  if (!std::is_sorted(messages.begin(), messages.end(), earlier)) {
    std::stable_sort(messages.begin(), messages.end(), earlier);
  }
  std::stable_sort(requests.begin(), requests.end(), earlier);
  std::vector<TimelineItem> items;
  items.reserve(messages.size() + requests.size());
  // A merge keeps a message ahead of a request of the same instant.
  std::merge(messages.begin(), messages.end(), requests.begin(), requests.end(), std::back_inserter(items), earlier);
  return items;
}

std::vector<TimelineItem> orderTimeline(const AppState& state, const Order& order, bool moneyVisible) {
  std::vector<TimelineItem> messages;
  messages.reserve(order.messages.size());
  std::size_t index = 0;
  for (const ThreadMessage& message : order.messages) {
    if (moneyVisible || message.kind != MessageKind::Money) messages.push_back({message.at, index, nullptr});
    ++index;
  }
  std::vector<TimelineItem> requests;
  for (const Request& request : state.requests) {
    if (request.orderId == order.id) requests.push_back({request.at, 0, &request});
  }
  return inTimeOrder(std::move(messages), std::move(requests));
}

void writeTimelineEntries(JsonWriter& out, const AppState& state, const std::vector<TimelineItem>& items,
                          std::size_t shown, const std::function<void(JsonWriter&, std::size_t)>& writeMessage) {
  JsonArray entries(out);
  for (std::size_t i = items.size() - shown; i < items.size(); ++i) {
    const TimelineItem& item = items[i];
    if (item.request) {
      JsonObject entry(entries.out());
      entry.field("kind", "request").field("key", "r:" + item.request->id);
      writeRequestCard(entry.key("card"), state, *item.request, true);
    } else {
      writeMessage(entries.out(), item.messageIndex);
    }
  }
}

void writeTimelineFields(JsonObject& timeline, const AppState& state, const Order& order,
                         const std::vector<TimelineItem>& items, std::optional<std::size_t> limit, Timestamp now) {
  const std::size_t shown = limit ? std::min(*limit, items.size()) : items.size();
  const std::string viewerName = viewerIdentity(state).name;
  timeline.field("total", items.size());
  writeTimelineEntries(timeline.key("entries"), state, items, shown, [&](JsonWriter& out, std::size_t index) {
    writeMessageEntry(out, state, order.messages[index], index, viewerName, now);
  });
}

}  // namespace ondaro
