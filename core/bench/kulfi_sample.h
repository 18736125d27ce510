#pragma once

#include "model/app_state.h"

namespace ondaro::bench {

// The kulfi sample loaded at kGeneratedAt; loaded once and shared.
const AppState& kulfiSample();

}  // namespace ondaro::bench
