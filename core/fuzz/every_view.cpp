/*
 * Builds every registered screen for one persona or for all of them. personas lists who can look,
 * viewedAs switches the viewer by reducing a SetViewer action, and buildAs draws each named view
 * from the resulting state.
 */
#include "every_view.h"

#include <string>
#include <vector>

#include "views/view_registry.h"

namespace ondaro::fuzzing {
namespace {

void buildAs(const Id& persona, const StatePtr& state, const ViewParams& params, Timestamp now) {
  static const std::vector<std::string_view> names = viewNames();
  const StatePtr seenBy = viewedAs(persona, state);
  for (std::string_view name : names) {
    buildView(name, *seenBy, params, now);
  }
}

}  // namespace

std::vector<Id> personas(const AppState& state) {
  std::vector<Id> ids{std::string(kOwnerViewer)};
  for (const Member& member : state.members) {
    if (!member.pending) ids.push_back(member.id);
  }
  return ids;
}

StatePtr viewedAs(const Id& persona, const StatePtr& state) {
  IdCounter ids;
  Context ctx{state->now, ids};
  return reduce(state, SetViewer{persona}, ctx);
}

void buildEveryView(const StatePtr& state, const ViewParams& params, Timestamp now) {
  for (const Id& persona : personas(*state)) buildAs(persona, state, params, now);
}

void buildEveryViewAs(std::size_t choice, const StatePtr& state, const ViewParams& params, Timestamp now) {
  const std::vector<Id> all = personas(*state);
  // The owner is always listed, so the modulo never divides by zero. With three personas, choice 7
  // picks index 1.
  buildAs(all[choice % all.size()], state, params, now);
}

}  // namespace ondaro::fuzzing
