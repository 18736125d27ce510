#include "views/team_channels_view.h"

#include <string>

#include "format/dates.h"
#include "select/identity.h"
#include "select/unread.h"
#include "views/avatar.h"
#include "views/bidi_isolate.h"
#include "views/route_paths.h"
#include "views/team_channel.h"
#include "views/team_members_line.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

nlohmann::json shown(std::string_view view, const nlohmann::json& teamId, bool root) {
  return {{"view", view}, {"teamId", teamId}, {"root", root}};
}

// The list's second line speaks of the last message only; the channel's requests take
// no part in it.
std::string preview(const AppState& state, const Thread* messages) {
  if (!messages || messages->empty()) return "No messages yet";
  const ThreadMessage& last = messages->back();
  const std::string who = last.author == state.business.ownerName ? std::string("You") : isolated(last.author);
  return who + ": " + isolated(last.text);
}

nlohmann::json teamRow(const AppState& state, const Team& team, const std::string& selectedTeamId, Timestamp now) {
  const Channel* channel = channelOf(state, team.id);
  const Thread* messages = channel ? &channel->messages : nullptr;
  const int unread = messages ? unreadCount(state, channelThreadKey(team.id), *messages) : 0;
  nlohmann::json unreadBadge = nullptr;
  if (unread > 0) {
    std::string label = std::to_string(unread);
    label += " unread";
    unreadBadge = {{"count", unread}, {"label", std::move(label)}};
  }
  return {{"teamId", team.id},
          {"path", teamPath(team.id)},
          {"selected", team.id == selectedTeamId},
          {"avatar", toJson(avatarLook(team.name))},
          {"name", team.name},
          {"members", teamMembersLine(state, team.id)},
          {"when", messages && !messages->empty() ? nlohmann::json(whenLabel(messages->back().at, now)) : nlohmann::json()},
          {"preview", preview(state, messages)},
          {"unread", std::move(unreadBadge)}};
}

}  // namespace

nlohmann::json teamChannelsView(const AppState& state, const nlohmann::json& params, Timestamp) {
  const ViewerIdentity viewer = viewerIdentity(state);
  if (viewer.role == ViewerRole::Member) return shown("channel", viewer.teamId.value_or(""), true);

  const std::string routeTeamId = textParam(params, "teamId");
  if (flagParam(params, "wide")) {
    if (!routeTeamId.empty()) return shown("split", routeTeamId, false);
    return shown("split", state.teams.empty() ? nlohmann::json() : nlohmann::json(state.teams.front().id), false);
  }
  if (routeTeamId.empty()) return shown("list", nullptr, false);
  return shown("channel", routeTeamId, false);
}

nlohmann::json teamListView(const AppState& state, const nlohmann::json& params, Timestamp now) {
  const std::string selectedTeamId = textParam(params, "selectedTeamId");
  nlohmann::json rows = nlohmann::json::array();
  for (const Team& team : state.teams) rows.push_back(teamRow(state, team, selectedTeamId, now));
  return {{"rows", std::move(rows)}};
}

}  // namespace ondaro
