/*
 * Walks the members once, pointing at the first joined one of the team and counting the others, so
 * three joined members read as the first one's isolated name and "+2".
 */
#include "views/team_members_line.h"

#include "views/bidi_isolate.h"

namespace ondaro {

std::string teamMembersLine(const AppState& state, std::string_view teamId) {
  const Member* first = nullptr;
  int others = 0;
  for (const Member& member : state.members) {
    if (member.pending || member.teamId != teamId) continue;
    if (first == nullptr) {
      first = &member;
    } else {
      ++others;
    }
  }
  if (first == nullptr) return "No members yet";
  std::string line = isolated(first->name);
  if (others > 0) {
    line += " +";
    line += std::to_string(others);
  }
  return line;
}

}  // namespace ondaro
