#include "views/team_channel.h"

#include <algorithm>

#include "select/stages.h"

namespace ondaro {

const Channel* channelOf(const AppState& state, std::string_view teamId) {
  for (const Channel& channel : state.channels) {
    if (channel.teamId == teamId) return &channel;
  }
  return nullptr;
}

std::vector<TimelineItem> channelTimeline(const AppState& state, std::string_view teamId, const Channel* channel) {
  std::vector<TimelineItem> items;
  if (channel) {
    items.reserve(channel->messages.size());
    std::size_t index = 0;
    for (const ThreadMessage& message : channel->messages) items.push_back({message.at, index++, nullptr});
  }
  for (const Request& request : state.requests) {
    const Team* team = teamOfMember(state, request.byMemberId);
    if (team && team->id == teamId) items.push_back({request.at, 0, &request});
  }
  std::stable_sort(items.begin(), items.end(), [](const TimelineItem& a, const TimelineItem& b) { return a.at < b.at; });
  return items;
}

}  // namespace ondaro
