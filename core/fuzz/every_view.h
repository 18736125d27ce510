#pragma once

#include <cstddef>
#include <vector>

#include "reduce/reduce.h"
#include "views/view_params.h"

namespace ondaro::fuzzing {

// The owner and each member the switcher offers.
std::vector<Id> personas(const AppState& state);

// The state as the persona sees it.
StatePtr viewedAs(const Id& persona, const StatePtr& state);

// Builds every screen with these parameters, as the owner and as each member the
// switcher offers, and writes each out as the page receives it.
void buildEveryView(const StatePtr& state, const ViewParams& params, Timestamp now);

// The same for one of those personas, the `choice`-th counting round from the owner.
void buildEveryViewAs(std::size_t choice, const StatePtr& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro::fuzzing
