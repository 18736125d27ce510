/*
 * Runs an action as a given person on a state that belongs to someone else's screen, then puts
 * that screen's own parts back. The two steps are separate so that a caller can read the queued
 * toasts in between; applyAs does both at once.
 */
#include "sync/acting_person.h"

#include <utility>

#include "reduce/shared_ops.h"
#include "sync/device_sync.h"

namespace ondaro::sync {

StatePtr reduceAs(const StatePtr& state, const Id& person, const Action& action, Timestamp at, IdCounter& ids) {
  StatePtr acting = state;
  // The state is copied only when the viewer has to change.
  if (state->viewer != person) {
    AppState draft = *state;
    draft.viewer = person;
    acting = commit(std::move(draft));
  }
  // The reducer draws new ids from the caller's counter, so ids has moved on when this returns.
  Context ctx{at, ids};
  return reduce(acting, action, ctx);
}

StatePtr withDevicePartsOf(const StatePtr& before, const StatePtr& acted) {
  if (acted == before) return before;
  AppState draft = *acted;
  draft.viewer = before->viewer;
  draft.toasts = before->toasts;
  draft.seen = before->seen;
  return commit(std::move(draft));
}

StatePtr applyAs(const StatePtr& state, const Id& person, const Action& action, Timestamp at, IdCounter& ids) {
  return withDevicePartsOf(state, reduceAs(state, person, action, at, ids));
}

}  // namespace ondaro::sync
