#pragma once

#include <nlohmann/json.hpp>

#include "reduce/reduce.h"

namespace ondaro::fuzzing {

// Builds every screen with these parameters, as the owner and as each member the
// switcher offers, and writes each out as the page receives it (a text that is not
// UTF-8 fails there, as it would in the page).
void buildEveryView(const StatePtr& state, const nlohmann::json& params, Timestamp now);

}  // namespace ondaro::fuzzing
