#pragma once

#include "model/app_state.h"

namespace ondaro {

// The audit log at load: one entry per stage or money line of every order's thread
// (cancelled orders too), oldest first, equal times in dataset order.
List<LogEntry> seedLog(const AppState& state);

}  // namespace ondaro
