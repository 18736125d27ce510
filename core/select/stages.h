#pragma once

#include <string_view>
#include <vector>

#include "model/app_state.h"

namespace ondaro {

// Lookups give nothing (a null pointer, or −1) for an id that names nothing: a
// cancelled order may name a stage that has since been removed.
const Stage* stageById(const AppState& state, std::string_view stageId);
int stageIndex(const AppState& state, std::string_view stageId);
const Stage* stageWithLock(const AppState& state, StageLock lock);

// The first team in list order that lists the stage; none: the owner does it.
const Team* teamForStage(const AppState& state, std::string_view stageId);
const Team* teamOfMember(const AppState& state, std::string_view memberId);
const Team* teamById(const AppState& state, std::string_view teamId);

// Every team owning a stage after the first one, up to the order's own stage.
std::vector<const Team*> teamsInvolved(const AppState& state, const Order& order);

}  // namespace ondaro
