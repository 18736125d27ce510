#pragma once

#include <string>
#include <string_view>

#include "model/app_state.h"

namespace ondaro {

// Who is in a team, short enough for one line: the joined members' first name and
// how many more there are ("Suresh +1"), or "No members yet". Pending members are not
// counted until they join.
std::string teamMembersLine(const AppState& state, std::string_view teamId);

}  // namespace ondaro
