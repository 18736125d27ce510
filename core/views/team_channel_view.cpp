/*
 * Writes one team's channel as JSON in two separate views, the frame around it and its timeline.
 * Both look the team up by the teamId param and, when it names none, write "found" as false and
 * nothing more, so a reader must check that field first. The timeline view takes the merged items
 * from channelTimeline and hands the entry writer a callback that turns a message's index into a
 * bubble.
 */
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

void writeHeader(JsonWriter& out, const AppState& state, const Team& team, bool root) {
  const std::string members = teamMembersLine(state, team.id);
  const std::string business = isolated(state.business.name);
  if (root) {
    JsonObject(out)
        .field("label", isolated(team.name) + " · " + business)
        .field("title", "Team")
        .field("sub", members);
  } else {
    // A name is isolated where it is joined with other text; this title holds the team's name
    // alone, so it goes out as it is.
    JsonObject(out).field("label", nullptr).field("title", team.name).field("sub", members + " · " + business);
  }
}

// Channels draw no photo and no client note: a photo line shows its text alone.
void writeMessageEntry(JsonWriter& out, const ThreadMessage& message, std::size_t index, const std::string& viewerName,
                       Timestamp now) {
  // The author is matched by name, not by id.
  const bool own = message.author == viewerName;
  // The key comes from the message's position in the channel, not among the entries drawn: index 4
  // gives "m4" whatever the limit is.
  std::string key = "m";
  key += std::to_string(index);
  std::string meta = own ? std::string("You") : isolated(message.author);
  meta += " · ";
  meta += dayLabel(message.at, now);
  meta += " ";
  meta += timeLabel(message.at);
  JsonObject(out)
      .field("kind", "bubble")
      .field("key", key)
      .field("own", own)
      .field("note", false)
      .field("photo", nullptr)
      .field("bcast", message.broadcast)
      .field("meta", meta)
      .field("text", message.text);
}

}  // namespace

void teamChannelView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp) {
  const Team* team = teamById(state, textParam(params, "teamId"));
  JsonObject channel(out);
  channel.field("found", team != nullptr);
  if (!team) return;
  std::string placeholder = "Message ";
  placeholder += isolated(team->name);
  placeholder += "…";
  // The team list counts unread messages under this same key, so both must keep building it with
  // channelThreadKey.
  channel.field("teamId", team->id).field("seenKey", channelThreadKey(team->id));
  writeHeader(channel.key("head"), state, *team, flagParam(params, "root"));
  channel.field("placeholder", placeholder);
}

void channelTimelineView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now) {
  const Team* team = teamById(state, textParam(params, "teamId"));
  JsonObject timeline(out);
  timeline.field("found", team != nullptr);
  if (!team) return;
  const Channel* channel = channelOf(state, team->id);
  const std::vector<TimelineItem> items = channelTimeline(state, team->id, channel);
  // Without a limit everything is drawn, and a limit beyond the end is cut back: of 10 items, a
  // limit of 50 gives 10 and a limit of 3 gives 3.
  const std::size_t shown = std::min(countParam(params, "limit").value_or(items.size()), items.size());
  const std::string viewerName = viewerIdentity(state).name;

  // The total covers messages and requests together, before the limit is applied; messageCount
  // leaves the requests out.
  timeline.field("total", items.size()).field("messageCount", channel ? channel->messages.size() : 0);
  writeTimelineEntries(timeline.key("entries"), state, items, shown, [&](JsonWriter& entry, std::size_t index) {
    // The channel may be null, but then the timeline holds no message items, so a message's index
    // implies a channel to read it from.
    writeMessageEntry(entry, channel->messages[index], index, viewerName, now);
  });
}

}  // namespace ondaro
