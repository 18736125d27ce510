#include "views/order_timeline.h"

#include <algorithm>
#include <string>

#include "format/dates.h"
#include "select/identity.h"
#include "views/bidi_isolate.h"
#include "views/handoff_text.h"
#include "views/request_card.h"

namespace ondaro {
namespace {

std::string stampedAt(Timestamp at, Timestamp now) { return dayLabel(at, now) + " " + timeLabel(at); }

nlohmann::json messageEntry(const AppState& state, const ThreadMessage& message, std::size_t index,
                            const std::string& viewerName, Timestamp now) {
  std::string key = "m";
  key += std::to_string(index);
  if (!isHuman(message.kind)) {
    // A hand-off line always names its author, even the persona's own.
    return {{"kind", "handoff"},
            {"key", key},
            {"money", message.kind == MessageKind::Money},
            {"text", handoffText(message.text)},
            {"who", isolated(message.author) + " · " + stampedAt(message.at, now)}};
  }
  const bool own = message.author == viewerName;
  // The owner's words in an order's thread pass on what the client said.
  const bool clientNote = message.author == state.business.ownerName && message.kind == MessageKind::Text;
  return {{"kind", "bubble"},
          {"key", key},
          {"own", own},
          {"note", clientNote},
          {"photo", message.kind == MessageKind::Photo},
          {"meta", (own ? std::string("You") : isolated(message.author)) + " · " + stampedAt(message.at, now)},
          {"text", message.text}};
}

}  // namespace

std::vector<TimelineItem> orderTimeline(const AppState& state, const Order& order, bool moneyVisible) {
  std::vector<TimelineItem> items;
  items.reserve(order.messages.size());
  std::size_t index = 0;
  for (const ThreadMessage& message : order.messages) {
    if (moneyVisible || message.kind != MessageKind::Money) items.push_back({message.at, index, nullptr});
    ++index;
  }
  for (const Request& request : state.requests) {
    if (request.orderId == order.id) items.push_back({request.at, 0, &request});
  }
  std::stable_sort(items.begin(), items.end(), [](const TimelineItem& a, const TimelineItem& b) { return a.at < b.at; });
  return items;
}

nlohmann::json timelineEntries(const AppState& state, const std::vector<TimelineItem>& items, std::size_t shown,
                               const std::function<nlohmann::json(std::size_t)>& messageEntry) {
  nlohmann::json entries = nlohmann::json::array();
  for (std::size_t i = items.size() - shown; i < items.size(); ++i) {
    const TimelineItem& item = items[i];
    if (item.request) {
      entries.push_back({{"kind", "request"}, {"key", "r:" + item.request->id}, {"card", requestCard(state, *item.request, true)}});
    } else {
      entries.push_back(messageEntry(item.messageIndex));
    }
  }
  return entries;
}

nlohmann::json timelineJson(const AppState& state, const Order& order, const std::vector<TimelineItem>& items,
                            std::optional<std::size_t> limit, Timestamp now) {
  const std::size_t shown = limit ? std::min(*limit, items.size()) : items.size();
  const std::string viewerName = viewerIdentity(state).name;
  auto entries = timelineEntries(state, items, shown, [&](std::size_t index) {
    return messageEntry(state, order.messages[index], index, viewerName, now);
  });
  return {{"total", items.size()}, {"entries", std::move(entries)}};
}

}  // namespace ondaro
