#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include "model/app_state.h"
#include "views/view_params.h"

namespace ondaro::fuzzing {

// One set of screen parameters that every view reads what it needs from: ids of the
// state's orders, teams and stages, the modes and chips the page offers, typed texts,
// windows of rows, and now and then a value of the wrong kind.
ViewParams pickViewParams(FuzzedDataProvider& bytes, const AppState& state);

}  // namespace ondaro::fuzzing
