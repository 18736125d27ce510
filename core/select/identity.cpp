/*
 * Works out who the viewer is from the state's viewer id, and from their team's stages whether
 * they may see money, afresh on each call.
 */
#include "select/identity.h"

#include <algorithm>

#include "select/stages.h"

namespace ondaro {

ViewerIdentity viewerIdentity(const AppState& state) {
  if (state.viewer == kOwnerViewer) {
    return ViewerIdentity{Id(kOwnerViewer), state.business.ownerName, ViewerRole::Owner, std::nullopt, false, std::nullopt};
  }
  // An id that matches no member leaves a member without a team, who therefore sees no money.
  ViewerIdentity identity;
  identity.role = ViewerRole::Member;
  for (const Member& member : state.members) {
    if (member.id == state.viewer) {
      identity.id = member.id;
      identity.name = member.name;
      identity.teamId = member.teamId;
      identity.pending = member.pending;
      identity.phone = member.phone;
      break;
    }
  }
  return identity;
}

bool canSeeMoney(const AppState& state) {
  const ViewerIdentity viewer = viewerIdentity(state);
  if (viewer.role == ViewerRole::Owner) return true;
  const Team* team = viewer.teamId ? teamById(state, *viewer.teamId) : nullptr;
  if (team == nullptr) return false;
  return std::any_of(team->stageIds.begin(), team->stageIds.end(), [&](const Id& stageId) {
    const Stage* stage = stageById(state, stageId);
    // One stage with a lock other than New is enough. Stages without a lock and ids of missing
    // stages do not count.
    return stage != nullptr && stage->lock.has_value() && *stage->lock != StageLock::New;
  });
}

}  // namespace ondaro
