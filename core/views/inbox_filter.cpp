/*
 * Turns a chip's text into a rule over orders. The constructor settles it once, as everything,
 * awaiting reply or a set of stage ids, and passes() then needs only a lookup by position.
 */
#include "views/inbox_filter.h"

#include <utility>

#include "select/stages.h"

namespace ondaro {
namespace {

// The position of the delivered stage; past the end when the workflow has none.
std::size_t deliveredIndex(const AppState& state) {
  const Stage* delivered = stageWithLock(state, StageLock::Delivered);
  return delivered ? static_cast<std::size_t>(stageIndex(state, delivered->id)) : state.stages.size();
}

}  // namespace

std::vector<std::string> inboxChips(const AppState& state) {
  std::vector<std::string> chips{std::string(kAllChip), std::string(kNeedsReplyChip)};
  const std::size_t delivered = deliveredIndex(state);
  // With delivered at position 5 the chips are stages 2, 3 and 4; with none, they run to the last
  // stage.
  for (std::size_t i = 2; i < delivered && i < state.stages.size(); ++i) chips.push_back(state.stages[i].name);
  chips.emplace_back(kBillingChip);
  return chips;
}

InboxFilter::InboxFilter(const AppState& state, std::string chip) : state_(state), facts_(orderFacts(state)) {
  if (chip == kAllChip) return;
  if (chip == kNeedsReplyChip) {
    rule_ = Rule::NeedsReply;
    return;
  }
  rule_ = Rule::Stages;
  if (chip == kBillingChip) {
    // Starts past the end when there is no delivered stage, so the set stays empty and nothing
    // passes.
    for (std::size_t i = deliveredIndex(state); i < state.stages.size(); ++i) stageIds_.insert(state.stages[i].id);
    return;
  }
  for (const Stage& stage : state.stages) {
    if (stage.name == chip) stageIds_.insert(stage.id);
  }
}

bool InboxFilter::passes(std::size_t position) const {
  switch (rule_) {
    case Rule::All: return true;
    case Rule::NeedsReply: return facts_[position].awaitingReply;
    case Rule::Stages: return stageIds_.contains(state_.orders[position].stageId);
  }
  return false;
}

}  // namespace ondaro
