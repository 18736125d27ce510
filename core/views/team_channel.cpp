/*
 * Finds a team's channel and merges its messages with its members' requests into one list. Items
 * refer back to their source, a message by its index in the channel and a request by its address,
 * so the state must outlive the list.
 */
#include "views/team_channel.h"

#include "select/stages.h"

namespace ondaro {

const Channel* channelOf(const AppState& state, std::string_view teamId) {
  for (const Channel& channel : state.channels) {
    if (channel.teamId == teamId) return &channel;
  }
  return nullptr;
}

std::vector<TimelineItem> channelTimeline(const AppState& state, std::string_view teamId, const Channel* channel) {
  std::vector<TimelineItem> messages;
  if (channel) {
    messages.reserve(channel->messages.size());
    std::size_t index = 0;
    for (const ThreadMessage& message : channel->messages) messages.push_back({message.at, index++, nullptr});
  }
  std::vector<TimelineItem> requests;
  for (const Request& request : state.requests) {
    // The team is looked up from the filing member as the state stands now, so a member who
    // changes team takes earlier requests along.
    const Team* team = teamOfMember(state, request.byMemberId);
    if (team && team->id == teamId) requests.push_back({request.at, 0, &request});
  }
  return inTimeOrder(std::move(messages), std::move(requests));
}

}  // namespace ondaro
