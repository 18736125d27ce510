/*
 * Turns the id a person signs in under into a name to show. The lookup runs on the given state
 * each time, so a renamed or removed member shows as such at the next call.
 */
#include "views/person_name.h"

#include "select/stages.h"

namespace ondaro {

std::optional<NamedPerson> namedPerson(const AppState& state, std::string_view person) {
  if (person == kOwnerViewer) return NamedPerson{state.business.ownerName, std::nullopt};
  for (const Member& member : state.members) {
    if (member.id != person) continue;
    const Team* team = teamById(state, member.teamId);
    // A member whose team is gone still gets a name; only the team is left empty.
    return NamedPerson{member.name, team ? std::optional(team->name) : std::nullopt};
  }
  return std::nullopt;
}

std::string personName(const AppState& state, std::string_view person) {
  const auto named = namedPerson(state, person);
  return named ? named->name : "Someone no longer here";
}

}  // namespace ondaro
