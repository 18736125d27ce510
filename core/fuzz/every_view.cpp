#include "every_view.h"

#include <string>
#include <vector>

#include "views/view_registry.h"

namespace ondaro::fuzzing {
namespace {

std::vector<Id> personas(const AppState& state) {
  std::vector<Id> ids{std::string(kOwnerViewer)};
  for (const Member& member : state.members) {
    if (!member.pending) ids.push_back(member.id);
  }
  return ids;
}

}  // namespace

void buildEveryView(const StatePtr& state, const ViewParams& params, Timestamp now) {
  static const std::vector<std::string_view> names = viewNames();
  IdCounter ids;
  Context ctx{now, ids};
  for (const Id& persona : personas(*state)) {
    const StatePtr seenBy = reduce(state, SetViewer{persona}, ctx);
    for (std::string_view name : names) {
      buildView(name, *seenBy, params, now);
    }
  }
}

}  // namespace ondaro::fuzzing
