#include "views/team_channel_view.h"

#include <algorithm>
#include <string>

#include "format/dates.h"
#include "select/identity.h"
#include "select/stages.h"
#include "select/unread.h"
#include "views/bidi_isolate.h"
#include "views/team_channel.h"
#include "views/team_members_line.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

nlohmann::json header(const AppState& state, const Team& team, bool root) {
  const std::string members = teamMembersLine(state, team.id);
  const std::string business = isolated(state.business.name);
  if (root) return {{"label", isolated(team.name) + " · " + business}, {"title", "Team"}, {"sub", members}};
  return {{"label", nullptr}, {"title", team.name}, {"sub", members + " · " + business}};
}

// Channels draw no photo and no client note: a photo line shows its text alone.
nlohmann::json messageEntry(const ThreadMessage& message, std::size_t index, const std::string& viewerName,
                            Timestamp now) {
  const bool own = message.author == viewerName;
  std::string key = "m";
  key += std::to_string(index);
  std::string meta = own ? std::string("You") : isolated(message.author);
  meta += " · ";
  meta += dayLabel(message.at, now);
  meta += " ";
  meta += timeLabel(message.at);
  return {{"kind", "bubble"},
          {"key", std::move(key)},
          {"own", own},
          {"note", false},
          {"photo", false},
          {"bcast", message.broadcast},
          {"meta", std::move(meta)},
          {"text", message.text}};
}

}  // namespace

nlohmann::json teamChannelView(const AppState& state, const nlohmann::json& params, Timestamp) {
  const Team* team = teamById(state, textParam(params, "teamId"));
  if (!team) return {{"found", false}};
  std::string placeholder = "Message ";
  placeholder += isolated(team->name);
  placeholder += "…";
  return {{"found", true},
          {"teamId", team->id},
          {"seenKey", channelThreadKey(team->id)},
          {"head", header(state, *team, flagParam(params, "root"))},
          {"placeholder", std::move(placeholder)}};
}

nlohmann::json channelTimelineView(const AppState& state, const nlohmann::json& params, Timestamp now) {
  const Team* team = teamById(state, textParam(params, "teamId"));
  if (!team) return {{"found", false}};
  const Channel* channel = channelOf(state, team->id);
  const std::vector<TimelineItem> items = channelTimeline(state, team->id, channel);
  const std::size_t shown = std::min(countParam(params, "limit").value_or(items.size()), items.size());
  const std::string viewerName = viewerIdentity(state).name;

  auto entries = timelineEntries(state, items, shown, [&](std::size_t index) {
    return messageEntry(channel->messages[index], index, viewerName, now);
  });
  return {{"found", true},
          {"total", items.size()},
          {"messageCount", channel ? channel->messages.size() : 0},
          {"entries", std::move(entries)}};
}

}  // namespace ondaro
