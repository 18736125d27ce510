#pragma once

#include <cstddef>

#include "reduce/reduce.h"
#include "views/view_params.h"

namespace ondaro::fuzzing {

// Builds every screen with these parameters, as the owner and as each member the
// switcher offers, and writes each out as the page receives it.
void buildEveryView(const StatePtr& state, const ViewParams& params, Timestamp now);

// The same for one of those personas, the `choice`-th counting round from the owner.
void buildEveryViewAs(std::size_t choice, const StatePtr& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro::fuzzing
