/*
 * Decides whether a name may be taken or a team removed, and words the refusal. The functions only
 * read the state: an empty result means the change is allowed, and a string is the text to show.
 * Blank names are turned down before any comparison with names in use.
 */
#include "reduce/setup_rules.h"

#include <algorithm>

#include "format/code_points.h"
#include "reduce/text_ops.h"
#include "select/stages.h"

namespace ondaro {
namespace {

std::string verb(NameChange change) { return change == NameChange::Add ? "add" : "rename"; }

// For a rename this reads "Can't rename — the name is blank."
std::string blankRefusal(NameChange change) { return "Can't " + verb(change) + " — the name is blank."; }

}  // namespace

bool sameDisplayName(std::string_view a, std::string_view b) { return sameIgnoringCase(trimmed(a), trimmed(b)); }

std::optional<std::string> personNameRefusal(const AppState& state, std::string_view name, NameChange change,
                                             std::optional<std::string_view> renamedMemberId, bool ownerRenamed) {
  if (isBlankTyped(name)) return blankRefusal(change);
  // Points at the stored name that clashes, so the refusal quotes its existing spelling and not
  // the typed one. The owner is tried first, and the loop stops at the first holder.
  const std::string* holder = nullptr;
  if (!ownerRenamed && sameDisplayName(state.business.ownerName, name)) holder = &state.business.ownerName;
  for (const Member& member : state.members) {
    if (holder) break;
    // An empty optional equals no id, so when a person is added every member is compared.
    if (member.id != renamedMemberId && sameDisplayName(member.name, name)) holder = &member.name;
  }
  if (!holder) return std::nullopt;
  return "Can't " + verb(change) + " — someone is already called “" + *holder + "”. Use a different name.";
}

std::optional<std::string> teamNameRefusal(const AppState& state, std::string_view name, NameChange change,
                                           std::optional<std::string_view> renamedTeamId) {
  if (isBlankTyped(name)) return blankRefusal(change);
  for (const Team& team : state.teams) {
    if (team.id == renamedTeamId || !sameDisplayName(team.name, name)) continue;
    return "Can't " + verb(change) + " — a team is already called “" + team.name + "”. Use a different name.";
  }
  return std::nullopt;
}

int stagesDoneBy(const AppState& state, const Team& team) {
  // Compares addresses, so `team` must be an element of `state.teams`; a copy of it would count no
  // stages.
  return static_cast<int>(std::count_if(state.stages.begin(), state.stages.end(),
                                        [&](const Stage& stage) { return teamForStage(state, stage.id) == &team; }));
}

int peopleIn(const AppState& state, const Team& team) {
  return static_cast<int>(std::count_if(state.members.begin(), state.members.end(),
                                        [&](const Member& member) { return member.teamId == team.id; }));
}

// Stages are checked before people, so a team with both hears about its stages first.
std::optional<std::string> teamRemovalRefusal(const AppState& state, const Team& team) {
  if (stagesDoneBy(state, team) > 0) {
    return std::string("Can't remove — this team still does stages. Hand them to another team first.");
  }
  if (peopleIn(state, team) > 0) return std::string("Can't remove — this team still has people. Move or remove them first.");
  return std::nullopt;
}

}  // namespace ondaro
