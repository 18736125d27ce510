#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "model/app_state.h"
#include "reduce_fixture.h"
#include "views/view_registry.h"

namespace ondaro::viewing {

using Json = nlohmann::json;
using reducing::loadState;
using reducing::sampleJson;
using reducing::Session;
using reducing::Texts;

// The clock the views read: the loaded sample's own instant, so "Today" means the
// day the sample was loaded.
constexpr std::int64_t kDrawnAt = 1'765'000'000'000;

// The view model as the page reads it, or nothing for a view of no such name.
inline std::optional<Json> viewTree(std::string_view name, const AppState& state, const Json& params, Timestamp now) {
  auto text = buildView(name, state, params, now);
  if (!text) return std::nullopt;
  return Json::parse(*text);
}

// The view drawn with the clock at `now`.
inline Json viewAt(Timestamp now, const AppState& state, std::string_view name, const Json& params = Json::object()) {
  auto model = viewTree(name, state, params, now);
  if (!model) throw std::runtime_error("no view named " + std::string(name));
  return *model;
}

inline Json view(const AppState& state, std::string_view name, const Json& params = Json::object()) {
  return viewAt(Timestamp(kDrawnAt), state, name, params);
}

// The texts of one field over a list of view rows.
inline std::vector<std::string> field(const Json& rows, const char* name) {
  std::vector<std::string> texts;
  for (const auto& row : rows) texts.push_back(row[name].is_null() ? "" : row[name].get<std::string>());
  return texts;
}

}  // namespace ondaro::viewing
