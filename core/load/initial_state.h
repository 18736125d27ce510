#pragma once

#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "model/app_state.h"

namespace ondaro {

// The state a dataset starts the application in: times resolved against now, the
// owner as persona, no toasts, nothing seen, the log as the dataset lists it or, when it
// lists none, seeded from the threads.
// Throws a DatasetError naming what is wrong with a dataset it cannot read.
AppState buildInitialState(nlohmann::ordered_json dataset, Timestamp now);

// Parses a dataset's text and builds its state, or gives the message that says why not.
std::variant<AppState, std::string> loadDatasetText(std::string_view text, Timestamp now);

}  // namespace ondaro
