#pragma once

#include <functional>

#include "model/context.h"
#include "reduce/reduce.h"

namespace ondaro {

// Holds the one current state and replaces it with what each dispatched action makes of it.
class StateStore {
 public:
  using Clock = std::function<Timestamp()>;

  // `ids` carries on the counter of a business opened from its keeping.
  StateStore(AppState initial, Clock clock, IdCounter ids = IdCounter());

  const AppState& state() const { return *state_; }
  const StatePtr& statePtr() const { return state_; }
  const IdCounter& ids() const { return ids_; }

  // Applies the action; true when the state changed.
  bool dispatch(const Action& action);

  // The clock the last dispatch read, once for the whole action. Besides the state and
  // the counter kept here it is all the reducer reads, so an action kept with it
  // replays to the same state.
  Timestamp lastClock() const { return lastClock_; }

 private:
  StatePtr state_;
  Clock clock_;
  IdCounter ids_;
  Timestamp lastClock_;
};

}  // namespace ondaro
