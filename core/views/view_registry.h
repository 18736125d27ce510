#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "model/app_state.h"

namespace ondaro {

// Builds the view model a screen asks for by name, from the state and the screen's
// parameters; nothing when no screen of that name exists.
std::optional<nlohmann::json> buildView(std::string_view name, const AppState& state, const nlohmann::json& params,
                                        Timestamp now);

}  // namespace ondaro
