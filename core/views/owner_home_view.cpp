#include "views/owner_home_view.h"

#include <array>
#include <string_view>

#include "views/view_params.h"

namespace ondaro {
namespace {

struct HomeMode {
  std::string_view key;
  std::string_view title;
};

constexpr std::array<HomeMode, 4> kHomeModes{{
    {"inbox", "Orders"},
    {"board", "Order board"},
    {"today", "Today"},
    {"calendar", "Calendar"},
}};

}  // namespace

nlohmann::json ownerHomeView(const AppState&, const nlohmann::json& params, Timestamp) {
  const std::string asked = textParam(params, "mode");
  const HomeMode* current = &kHomeModes[0];
  nlohmann::json modes = nlohmann::json::array();
  for (const HomeMode& mode : kHomeModes) {
    if (mode.key == asked) current = &mode;
    modes.push_back({{"key", mode.key}, {"title", mode.title}});
  }
  return {{"mode", current->key},
          {"title", current->title},
          {"modes", std::move(modes)},
          {"newOrder", "New order"},
          {"editWorkflow", "Edit workflow"},
          {"pickOrder", "Pick an order to open its thread"}};
}

}  // namespace ondaro
