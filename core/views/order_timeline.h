#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/app_state.h"

namespace ondaro {

// One entry of an order's timeline: a message of its thread or a request linked to it.
struct TimelineItem {
  Timestamp at;
  std::size_t messageIndex = 0;        // position in the thread, for a message
  const Request* request = nullptr;    // the request, for a request
};

// The thread's messages (money lines only where money is visible) and the requests
// linked to the order, earliest first. Entries of the same instant keep their order,
// messages ahead of requests, so a stored thread that is out of time order still reads
// in time order.
std::vector<TimelineItem> orderTimeline(const AppState& state, const Order& order, bool moneyVisible);

// The newest `shown` items as the page draws them: a request as its compact card, a
// message as `messageEntry` makes it from its position in the thread.
nlohmann::json timelineEntries(const AppState& state, const std::vector<TimelineItem>& items, std::size_t shown,
                               const std::function<nlohmann::json(std::size_t)>& messageEntry);

// The newest `limit` entries (all without a limit) as the page draws them, with the
// number of entries in all.
nlohmann::json timelineJson(const AppState& state, const Order& order, const std::vector<TimelineItem>& items,
                            std::optional<std::size_t> limit, Timestamp now);

}  // namespace ondaro
