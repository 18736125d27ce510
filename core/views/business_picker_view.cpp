#include "views/business_picker_view.h"

#include <array>
#include <string>
#include <string_view>

#include "views/avatar.h"

namespace ondaro {
namespace {

struct KnownBusiness {
  std::string_view key;
  std::string_view name;
  std::string_view tagline;
};

constexpr std::array<KnownBusiness, 2> kKnownBusinesses{{
    {"kulfi", "Matka Kulfi House", "Kulfi & ice cream · Pune"},
    {"tiffin", "Annapurna Tiffins", "Tiffin service · Nashik"},
}};

constexpr std::string_view kDefaultKey = "kulfi";

void writeRow(JsonWriter& out, std::string_view key, std::string_view name, std::string_view tagline,
              std::string_view current) {
  JsonObject(out)
      .field("key", key)
      .field("name", name)
      .field("tagline", tagline)
      .field("initials", avatarInitials(name))
      .field("current", key == current);
}

}  // namespace

void businessPickerView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp) {
  const auto currentField = params.find("current");
  std::string current;
  if (currentField != params.end() && currentField->is_string()) current = currentField->get<std::string>();
  if (current.empty()) current = kDefaultKey;

  JsonObject view(out);
  view.field("heading", "Your businesses");
  {
    JsonArray rows(view.key("rows"));
    bool known = false;
    for (const auto& business : kKnownBusinesses) {
      writeRow(rows.out(), business.key, business.name, business.tagline, current);
      known = known || business.key == current;
    }
    if (!known) writeRow(rows.out(), current, state.business.name, state.business.city, current);
  }
  view.field("note", "Switching keeps you signed in as the owner.");
}

}  // namespace ondaro
