#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/app_state.h"

namespace ondaro {

// The rules the owner's changes to teams and people keep. The reducer refuses a change
// that breaks one with the text given here, and the business screen shows the same text
// before the change is tried.

enum class NameChange { Add, Rename };

// People are told apart by their display names, so two names that differ only in the
// letter case of the letters `sameIgnoringCase` folds, or in white space at either end,
// are one name. White space inside a name counts.
bool sameDisplayName(std::string_view a, std::string_view b);

// Why a person may not take `name`, or nothing when they may: a blank name, or one that
// the owner or another member already goes by. The person being renamed does not count
// against their own new name: `renamedMemberId` for a member, `ownerRenamed` for the owner.
std::optional<std::string> personNameRefusal(const AppState& state, std::string_view name, NameChange change,
                                             std::optional<std::string_view> renamedMemberId = std::nullopt,
                                             bool ownerRenamed = false);

// Why a team may not take `name`: a blank name, or one another team goes by.
std::optional<std::string> teamNameRefusal(const AppState& state, std::string_view name, NameChange change,
                                           std::optional<std::string_view> renamedTeamId = std::nullopt);

// The stages a team does (those it is the first team to list) and the people in it,
// pending ones included: a team with either cannot be removed.
int stagesDoneBy(const AppState& state, const Team& team);
int peopleIn(const AppState& state, const Team& team);
std::optional<std::string> teamRemovalRefusal(const AppState& state, const Team& team);

// Only the owner sets up the business: what a member who tries is told.
inline constexpr std::string_view kOwnerSetsUp = "Can't change — only the owner sets up the business.";

}  // namespace ondaro
