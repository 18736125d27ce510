#include "store/state_store.h"

#include <utility>

namespace ondaro {

StateStore::StateStore(AppState initial, Clock clock)
    : state_(std::make_shared<const AppState>(std::move(initial))), clock_(std::move(clock)) {}

bool StateStore::dispatch(const Action& action) {
  Context ctx{clock_(), ids_};
  StatePtr next = reduce(state_, action, ctx);
  if (next == state_) return false;
  state_ = std::move(next);
  return true;
}

}  // namespace ondaro
