#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/app_state.h"

namespace ondaro {

// Builds the view model a screen asks for by name, from the state and the screen's
// parameters; nothing when no screen of that name exists.
std::optional<nlohmann::json> buildView(std::string_view name, const AppState& state, const nlohmann::json& params,
                                        Timestamp now);

// The name of every screen buildView knows.
std::vector<std::string_view> viewNames();

}  // namespace ondaro
