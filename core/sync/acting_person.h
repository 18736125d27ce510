#pragma once

#include "model/context.h"
#include "reduce/reduce.h"

namespace ondaro::sync {

// The action applied with `person` viewing, as the reducer leaves it: the toasts it
// queued are there to read. applyAs then gives the state its own viewer, toasts and seen
// marks back.
StatePtr reduceAs(const StatePtr& state, const Id& person, const Action& action, Timestamp at, IdCounter& ids);

// `acted` with the viewer, toasts and seen marks of `before`; `before` itself when the
// action changed nothing at all.
StatePtr withDevicePartsOf(const StatePtr& before, const StatePtr& acted);

}  // namespace ondaro::sync
