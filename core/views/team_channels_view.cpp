#include "views/team_channels_view.h"

#include <optional>
#include <string>
#include <string_view>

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

void writeShown(JsonWriter& out, std::string_view view, const std::optional<std::string>& teamId, bool root) {
  JsonObject(out).field("view", view).field("teamId", teamId).field("root", root);
}

// The list's second line speaks of the last message only; the channel's requests take
// no part in it.
std::string preview(const AppState& state, const Thread* messages) {
  // A channel can exist without messages, so both cases are caught before back(), which needs a
  // thread that is not empty.
  if (!messages || messages->empty()) return "No messages yet";
  const ThreadMessage& last = messages->back();
  // teamChannelsView sends a member straight to a channel and never to the list, so "You" is
  // matched against the owner's name rather than the viewer's.
  const std::string who = last.author == state.business.ownerName ? std::string("You") : isolated(last.author);
  return who + ": " + isolated(last.text);
}

void writeUnreadBadge(JsonWriter& out, int unread) {
  // The caller has already asked for the "unread" key, so null is written as its value instead of
  // leaving it without one.
  if (unread <= 0) return out.null();
  std::string label = std::to_string(unread);
  label += " unread";
  JsonObject(out).field("count", unread).field("label", label);
}

void writeTeamRow(JsonWriter& out, const AppState& state, const Team& team, const std::string& selectedTeamId,
                  Timestamp now) {
  const Channel* channel = channelOf(state, team.id);
  const Thread* messages = channel ? &channel->messages : nullptr;
  const int unread = messages ? unreadCount(state, channelThreadKey(team.id), *messages) : 0;
  JsonObject row(out);
  row.field("teamId", team.id).field("path", teamPath(team.id)).field("selected", team.id == selectedTeamId);
  writeAvatar(row.key("avatar"), teamAvatar(team));
  row.field("name", team.name)
      .field("members", teamMembersLine(state, team.id))
      .field("when", messages && !messages->empty() ? std::optional(whenLabel(messages->back().at, now)) : std::nullopt)
      .field("preview", preview(state, messages));
  writeUnreadBadge(row.key("unread"), unread);
}

}  // namespace

void teamChannelsView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp) {
  const ViewerIdentity viewer = viewerIdentity(state);
  // For a member, the route's team and the wide flag play no part. A member without a team gets an
  // empty id here, not an absent one.
  if (viewer.role == ViewerRole::Member) return writeShown(out, "channel", viewer.teamId.value_or(""), true);

  // The id is not checked against the teams here; teamChannelView answers an id that names no team
  // with "found" false.
  const std::string routeTeamId = textParam(params, "teamId");
  if (flagParam(params, "wide")) {
    if (!routeTeamId.empty()) return writeShown(out, "split", routeTeamId, false);
    // The split layout has a place for a channel beside the list, so with no team in the route the
    // first one in the state fills it; with no teams at all the id stays absent.
    return writeShown(out, "split", state.teams.empty() ? std::nullopt : std::optional(state.teams.front().id), false);
  }
  if (routeTeamId.empty()) return writeShown(out, "list", std::nullopt, false);
  writeShown(out, "channel", routeTeamId, false);
}

void teamListView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now) {
  const std::string selectedTeamId = textParam(params, "selectedTeamId");
  JsonObject view(out);
  JsonArray rows(view.key("rows"));
  for (const Team& team : state.teams) writeTeamRow(rows.out(), state, team, selectedTeamId, now);
}

}  // namespace ondaro
