#pragma once

#include <functional>

#include "model/context.h"
#include "reduce/reduce.h"

namespace ondaro {

// Holds the one current state and replaces it with what each dispatched action makes of it.
class StateStore {
 public:
  using Clock = std::function<Timestamp()>;

  StateStore(AppState initial, Clock clock);

  const AppState& state() const { return *state_; }
  const StatePtr& statePtr() const { return state_; }

  // Applies the action; true when the state changed.
  bool dispatch(const Action& action);

 private:
  StatePtr state_;
  Clock clock_;
  IdCounter ids_;
};

}  // namespace ondaro
