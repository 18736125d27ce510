/*
 * Writes two owner sheets. The broadcast sheet is worked out afresh from what the page sends: it
 * names the teams left out and the rest count as chosen, so a newly added team starts chosen. The
 * rules sheet comes from the constant tables below and reads no state.
 */
#include "views/channel_sheets_view.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "format/code_points.h"
#include "views/view_params.h"

namespace ondaro {
namespace {

struct Rule {
  const char* event;
  const char* initial;
};

constexpr std::array<Rule, 5> kRules{{
    {"Client note logged", "Ping"},
    {"Request filed", "Ping"},
    {"Stage marked done", "Digest"},
    {"Payment received", "Ping"},
    {"Team channel messages", "Digest"},
}};

constexpr std::array<const char*, 3> kSettings{"Ping", "Digest", "Off"};

std::string sendLabel(std::size_t chosen) {
  std::string label = " Send to ";
  label += std::to_string(chosen);
  label += chosen == 1 ? " team" : " teams";
  return label;
}

}  // namespace

void broadcastSheetView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp) {
  const std::vector<std::string> leftOut = textsParam(params, "leftOut");
  std::vector<std::string_view> teamIds;
  JsonObject sheet(out);
  {
    JsonArray chips(sheet.key("chips"));
    for (const Team& team : state.teams) {
      const bool on = std::find(leftOut.begin(), leftOut.end(), team.id) == leftOut.end();
      JsonObject(chips.out()).field("teamId", team.id).field("name", team.name).field("on", on);
      // Collected here and written afterwards, because the chips array is still open on the same
      // writer. These are views of ids the state holds.
      if (on) teamIds.push_back(team.id);
    }
  }
  {
    JsonArray chosen(sheet.key("teamIds"));
    for (std::string_view id : teamIds) chosen.add(id);
  }
  // Sending needs both a chosen team and text that is not blank; with none chosen the label still
  // ends in "0 teams".
  sheet.field("sendLabel", sendLabel(teamIds.size()))
      .field("canSend", !teamIds.empty() && !isBlankTyped(textParam(params, "text")));
}

void notificationRulesView(JsonWriter& out, const AppState&, const ViewParams&, Timestamp) {
  JsonObject view(out);
  {
    JsonArray rows(view.key("rows"));
    for (const Rule& rule : kRules) JsonObject(rows.out()).field("event", rule.event).field("initial", rule.initial);
  }
  JsonArray settings(view.key("settings"));
  for (const char* setting : kSettings) settings.add(setting);
}

}  // namespace ondaro
