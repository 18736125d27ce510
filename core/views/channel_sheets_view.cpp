#include "views/channel_sheets_view.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "views/code_points.h"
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

nlohmann::json broadcastSheetView(const AppState& state, const nlohmann::json& params, Timestamp) {
  const std::vector<std::string> leftOut = textsParam(params, "leftOut");
  nlohmann::json chips = nlohmann::json::array();
  nlohmann::json teamIds = nlohmann::json::array();
  for (const Team& team : state.teams) {
    const bool on = std::find(leftOut.begin(), leftOut.end(), team.id) == leftOut.end();
    chips.push_back({{"teamId", team.id}, {"name", team.name}, {"on", on}});
    if (on) teamIds.push_back(team.id);
  }
  const std::size_t chosen = teamIds.size();
  return {{"chips", std::move(chips)},
          {"teamIds", std::move(teamIds)},
          {"sendLabel", sendLabel(chosen)},
          {"canSend", chosen > 0 && !isBlankTyped(textParam(params, "text"))}};
}

nlohmann::json notificationRulesView(const AppState&, const nlohmann::json&, Timestamp) {
  nlohmann::json rows = nlohmann::json::array();
  for (const Rule& rule : kRules) rows.push_back({{"event", rule.event}, {"initial", rule.initial}});
  return {{"rows", std::move(rows)}, {"settings", kSettings}};
}

}  // namespace ondaro
