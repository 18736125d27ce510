#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/app_state.h"
#include "views/view_params.h"

namespace ondaro {

// The view model a screen asks for by name, as JSON text, from the state and the
// screen's parameters; nothing when no screen of that name exists.
std::optional<std::string> buildView(std::string_view name, const AppState& state, const ViewParams& params,
                                     Timestamp now);

// The name of every screen buildView knows.
std::vector<std::string_view> viewNames();

}  // namespace ondaro
