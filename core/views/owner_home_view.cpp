/*
 * Writes the frame of the owner's home from a fixed table of modes, which serves both as the list
 * of choices and as the check on the mode asked for.
 */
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

void ownerHomeView(JsonWriter& out, const AppState&, const ViewParams& params, Timestamp) {
  const std::string asked = textParam(params, "mode");
  // Stays on the table's first row unless a key matches exactly, so moving that row changes the
  // fallback.
  const HomeMode* current = &kHomeModes[0];
  JsonObject home(out);
  {
    // The inner scope ends the array before home takes its next field.
    JsonArray modes(home.key("modes"));
    for (const HomeMode& mode : kHomeModes) {
      if (mode.key == asked) current = &mode;
      JsonObject(modes.out()).field("key", mode.key).field("title", mode.title);
    }
  }
  home.field("mode", current->key)
      .field("title", current->title)
      .field("newOrder", "New order")
      .field("editWorkflow", "Edit workflow")
      .field("pickOrder", "Pick an order to open its thread");
}

}  // namespace ondaro
