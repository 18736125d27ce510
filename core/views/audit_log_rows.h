#pragma once

#include <cstddef>
#include <vector>

#include "model/app_state.h"

namespace ondaro {

// The first `count` entries of logNewestFirst, without sorting the whole log on every
// redraw: each chunk of the log keeps its own newest entries until it changes.
std::vector<const LogEntry*> newestLogEntries(const AppState& state, std::size_t count);

}  // namespace ondaro
