#include "views/workflow_view.h"

#include <string>

#include "select/stages.h"
#include "views/bidi_isolate.h"

namespace ondaro {
namespace {

// A stage that no team lists is done by the owner.
std::string ownerLabel(const AppState& state, const Stage& stage) {
  const Team* team = teamForStage(state, stage.id);
  return "Done by " + (team ? isolated(team->name) : std::string("you (Owner)"));
}

const char* lockWord(StageLock lock) { return lock == StageLock::New ? "intake" : "billing"; }

// The chip hands the stage to the team after its owner in team order; after the last
// team, back to the owner (no team).
nlohmann::json nextTeamId(const AppState& state, const Stage& stage) {
  const Team* owner = teamForStage(state, stage.id);
  std::size_t next = 0;
  if (owner) {
    while (next < state.teams.size() && state.teams.item(next) != owner) ++next;
    ++next;
  }
  return next < state.teams.size() ? nlohmann::json(state.teams[next].id) : nlohmann::json();
}

nlohmann::json lockedCard(const AppState& state, const Stage& stage, StageLock lock) {
  const std::string word = lockWord(lock);
  return {{"nameLabel", "Locked stage name"},
          {"lockTitle", "Locked · " + word},
          {"lockLine", ownerLabel(state, stage) + " · locked " + word + " stage — rename ok, can't remove"}};
}

nlohmann::json unlockedCard(const AppState& state, const Stage& stage) {
  return {{"nameLabel", "Stage name"},
          {"chip", ownerLabel(state, stage) + " · tap to change"},
          {"nextTeamId", nextTeamId(state, stage)},
          {"moveUpLabel", "Move up " + isolated(stage.name)},
          {"moveDownLabel", "Move down " + isolated(stage.name)},
          {"removeLabel", "Remove " + isolated(stage.name)}};
}

// An added stage goes just before the delivered stage, which every loaded workflow
// holds somewhere after its intake stage.
std::string addAfterId(const AppState& state) {
  const Stage* delivered = stageWithLock(state, StageLock::Delivered);
  const int at = delivered ? stageIndex(state, delivered->id) : -1;
  return at > 0 ? state.stages[static_cast<std::size_t>(at - 1)].id : std::string();
}

}  // namespace

nlohmann::json workflowView(const AppState& state, const nlohmann::json&, Timestamp) {
  nlohmann::json cards = nlohmann::json::array();
  for (std::size_t i = 0; i < state.stages.size(); ++i) {
    const Stage& stage = state.stages[i];
    nlohmann::json card = stage.lock ? lockedCard(state, stage, *stage.lock) : unlockedCard(state, stage);
    card["id"] = stage.id;
    card["position"] = i + 1;
    card["name"] = stage.name;
    card["locked"] = stage.lock.has_value();
    cards.push_back(std::move(card));
  }
  return {{"cards", std::move(cards)}, {"addAfterId", addAfterId(state)}};
}

}  // namespace ondaro
