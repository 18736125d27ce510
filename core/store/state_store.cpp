/*
 * Passes each action, with one clock reading, to the reducer and counts it as a change only when a
 * different state pointer comes back.
 */
#include "store/state_store.h"

#include <utility>

namespace ondaro {

StateStore::StateStore(AppState initial, Clock clock, IdCounter ids)
    : state_(std::make_shared<const AppState>(std::move(initial))), clock_(std::move(clock)), ids_(ids) {}

bool StateStore::dispatch(const Action& action) {
  lastClock_ = clock_();
  Context ctx{lastClock_, ids_};
  StatePtr next = reduce(state_, action, ctx);
  if (next == state_) return false;
  state_ = std::move(next);
  return true;
}

}  // namespace ondaro
