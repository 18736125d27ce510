#pragma once

#include "model/context.h"
#include "reduce/actions.h"
#include "reduce/reduce.h"

namespace ondaro {

// The owner shapes the business itself: its name, its city and the owner's own name.
StatePtr businessRename(const StatePtr& state, const BusinessRename& action, Context& ctx);
StatePtr businessCity(const StatePtr& state, const BusinessCity& action, Context& ctx);
StatePtr ownerRename(const StatePtr& state, const OwnerRename& action, Context& ctx);

// The teams: each has a channel of its own, made and removed with it.
StatePtr teamAdd(const StatePtr& state, const TeamAdd& action, Context& ctx);
StatePtr teamRename(const StatePtr& state, const TeamRename& action, Context& ctx);
StatePtr teamDelete(const StatePtr& state, const TeamDelete& action, Context& ctx);

// The people: invited into a team, joined, moved between teams, renamed and removed.
StatePtr memberAdd(const StatePtr& state, const MemberAdd& action, Context& ctx);
StatePtr memberJoin(const StatePtr& state, const MemberJoin& action, Context& ctx);
StatePtr memberTeam(const StatePtr& state, const MemberTeam& action, Context& ctx);
StatePtr memberRename(const StatePtr& state, const MemberRename& action, Context& ctx);
StatePtr memberDelete(const StatePtr& state, const MemberDelete& action, Context& ctx);

}  // namespace ondaro
