#pragma once

#include <string_view>
#include <vector>

#include "model/app_state.h"
#include "views/order_timeline.h"

namespace ondaro {

// The team's channel; none for a team whose first message is still to come.
const Channel* channelOf(const AppState& state, std::string_view teamId);

// The channel's messages and the requests filed by the team's members, pending and
// resolved alike, earliest first. Entries of the same instant keep their order, messages
// ahead of requests.
std::vector<TimelineItem> channelTimeline(const AppState& state, std::string_view teamId, const Channel* channel);

}  // namespace ondaro
