#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "reduce/actions.h"

namespace ondaro {

// The action an object from the page describes, or nothing when its type is unknown,
// a field is missing or of the wrong kind, or it nests deeper than a reset's dataset may.
std::optional<Action> decodeAction(const nlohmann::ordered_json& json);

}  // namespace ondaro
