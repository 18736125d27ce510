#include "views/workflow_view.h"

#include <optional>
#include <string>
#include <string_view>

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
std::optional<std::string_view> nextTeamId(const AppState& state, const Stage& stage) {
  const Team* owner = teamForStage(state, stage.id);
  std::size_t next = 0;
  if (owner) {
    while (next < state.teams.size() && state.teams.item(next) != owner) ++next;
    ++next;
  }
  if (next >= state.teams.size()) return std::nullopt;
  return state.teams[next].id;
}

void writeLockedFields(JsonObject& card, const AppState& state, const Stage& stage, StageLock lock) {
  const std::string word = lockWord(lock);
  card.field("nameLabel", "Locked stage name")
      .field("lockTitle", "Locked · " + word)
      .field("lockLine", ownerLabel(state, stage) + " · locked " + word + " stage — rename ok, can't remove");
}

void writeUnlockedFields(JsonObject& card, const AppState& state, const Stage& stage) {
  card.field("nameLabel", "Stage name")
      .field("chip", ownerLabel(state, stage) + " · tap to change")
      .field("nextTeamId", nextTeamId(state, stage))
      .field("moveUpLabel", "Move up")
      .field("moveDownLabel", "Move down")
      .field("removeLabel", "Remove " + isolated(stage.name));
}

// An added stage goes just before the delivered stage, which every loaded workflow
// holds somewhere after its intake stage.
std::string addAfterId(const AppState& state) {
  const Stage* delivered = stageWithLock(state, StageLock::Delivered);
  const int at = delivered ? stageIndex(state, delivered->id) : -1;
  return at > 0 ? state.stages[static_cast<std::size_t>(at - 1)].id : std::string();
}

}  // namespace

void workflowView(JsonWriter& out, const AppState& state, const ViewParams&, Timestamp) {
  JsonObject view(out);
  {
    JsonArray cards(view.key("cards"));
    for (std::size_t i = 0; i < state.stages.size(); ++i) {
      const Stage& stage = state.stages[i];
      JsonObject card(cards.out());
      card.field("id", stage.id)
          .field("position", i + 1)
          .field("name", stage.name)
          .field("locked", stage.lock.has_value());
      if (stage.lock) {
        writeLockedFields(card, state, stage, *stage.lock);
      } else {
        writeUnlockedFields(card, state, stage);
      }
    }
  }
  view.field("addAfterId", addAfterId(state));
}

}  // namespace ondaro
