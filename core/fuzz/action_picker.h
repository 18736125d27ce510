#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <nlohmann/json.hpp>

#include "model/app_state.h"

namespace ondaro::fuzzing {

// The next action the page could send, as its JSON: the type and every field come
// from the fuzzer's bytes, the ids from the current state (now and then one that names
// nothing), so that a short input already bills, pays, cancels, reverses and reorders.
nlohmann::ordered_json pickAction(FuzzedDataProvider& bytes, const AppState& state);

// A text the fuzzer chose, or one of a few that have broken screens before; always
// valid UTF-8, as every text from the page is.
std::string pickText(FuzzedDataProvider& bytes);

}  // namespace ondaro::fuzzing
