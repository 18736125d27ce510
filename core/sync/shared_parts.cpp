/*
 * Separates what devices share of an app state from what each keeps for itself: the comparison
 * leaves out the viewer, the toasts and the seen marks, and those are the very fields the
 * stripping resets.
 */
#include "sync/shared_parts.h"

namespace ondaro::sync {

bool sameShared(const AppState& before, const AppState& after) {
  const Business& a = before.business;
  const Business& b = after.business;
  // A new `now` or `raw` alone makes two states differ.
  return a.name == b.name && a.ownerName == b.ownerName && a.city == b.city && before.stages.sameAs(after.stages) &&
         before.teams.sameAs(after.teams) && before.members.sameAs(after.members) &&
         before.clients.sameAs(after.clients) && before.orders.sameAs(after.orders) &&
         before.requests.sameAs(after.requests) && before.expenses.sameAs(after.expenses) &&
         before.channels.sameAs(after.channels) && before.broadcasts.sameAs(after.broadcasts) &&
         before.raw == after.raw && before.now == after.now && before.log.sameAs(after.log);
}

AppState withoutDeviceParts(AppState state) {
  state.viewer = std::string(kOwnerViewer);
  state.toasts = List<Toast>();
  state.seen = SeenMarks();
  return state;
}

std::optional<Id> createdOrderId(const AppState& before, const AppState& after) {
  // A new order goes to the front of the list.
  if (after.orders.size() != before.orders.size() + 1) return std::nullopt;
  // The size check leaves at least one order here, so front() has something to return.
  return after.orders.front().id;
}

}  // namespace ondaro::sync
