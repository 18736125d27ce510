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

nlohmann::json row(std::string_view key, std::string_view name, std::string_view tagline, std::string_view current) {
  return {{"key", key},
          {"name", name},
          {"tagline", tagline},
          {"initials", avatarInitials(name)},
          {"current", key == current}};
}

}  // namespace

nlohmann::json businessPickerView(const AppState& state, const nlohmann::json& params, Timestamp) {
  const auto currentField = params.find("current");
  std::string current;
  if (currentField != params.end() && currentField->is_string()) current = currentField->get<std::string>();
  if (current.empty()) current = kDefaultKey;

  nlohmann::json rows = nlohmann::json::array();
  bool known = false;
  for (const auto& business : kKnownBusinesses) {
    rows.push_back(row(business.key, business.name, business.tagline, current));
    known = known || business.key == current;
  }
  if (!known) rows.push_back(row(current, state.business.name, state.business.city, current));
  return {{"heading", "Your businesses"}, {"rows", rows}, {"note", "Switching keeps you signed in as the owner."}};
}

}  // namespace ondaro
