#pragma once

#include "model/context.h"
#include "reduce/actions.h"
#include "reduce/reduce.h"

namespace ondaro {

// The owner's stage line and who does each stage.
StatePtr stageAdd(const StatePtr& state, const StageAdd& action, Context& ctx);
StatePtr stageRename(const StatePtr& state, const StageRename& action, Context& ctx);
StatePtr stageMove(const StatePtr& state, const StageMove& action, Context& ctx);
StatePtr stageDelete(const StatePtr& state, const StageDelete& action, Context& ctx);
StatePtr stageTeam(const StatePtr& state, const StageTeam& action, Context& ctx);

// The running application: who is at the screen, what they opened, the notices, a fresh start.
StatePtr setViewer(const StatePtr& state, const SetViewer& action, Context& ctx);
StatePtr setSeen(const StatePtr& state, const SetSeen& action, Context& ctx);
StatePtr dismissToast(const StatePtr& state, const DismissToast& action, Context& ctx);
StatePtr reset(const StatePtr& state, const Reset& action, Context& ctx);

}  // namespace ondaro
