#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "model/app_state.h"
#include "views/json_writer.h"

namespace ondaro {

// One entry of an order's timeline: a message of its thread or a request linked to it.
struct TimelineItem {
  Timestamp at;
  std::size_t messageIndex = 0;        // position in the thread, for a message
  const Request* request = nullptr;    // the request, for a request
};

// Messages and requests in one list, earliest first. Entries of the same instant keep
// their order, messages ahead of requests.
std::vector<TimelineItem> inTimeOrder(std::vector<TimelineItem> messages, std::vector<TimelineItem> requests);

// The thread's messages (money lines only where money is visible) and the requests
// linked to the order, earliest first. Entries of the same instant keep their order,
// messages ahead of requests, so a stored thread that is out of time order still reads
// in time order.
std::vector<TimelineItem> orderTimeline(const AppState& state, const Order& order, bool moneyVisible);

// The newest `shown` items as the page draws them, as a list: a request as its compact
// card, a message as `writeMessage` writes it from its position in the thread.
void writeTimelineEntries(JsonWriter& out, const AppState& state, const std::vector<TimelineItem>& items,
                          std::size_t shown, const std::function<void(JsonWriter&, std::size_t)>& writeMessage);

// The newest `limit` entries (all without a limit) as the page draws them, and the
// number of entries in all, as fields of the object open in `timeline`.
void writeTimelineFields(JsonObject& timeline, const AppState& state, const Order& order,
                         const std::vector<TimelineItem>& items, std::optional<std::size_t> limit, Timestamp now);

}  // namespace ondaro
