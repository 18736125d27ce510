#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/app_state.h"

namespace ondaro {

// One of the people a business's devices sign in as: the owner or a member, by the id
// the state gives them, with their team's name (none for the owner).
struct NamedPerson {
  std::string name;
  std::optional<std::string> team;
};

// Nothing for an id that names no one in the business now.
std::optional<NamedPerson> namedPerson(const AppState& state, std::string_view person);

// The person's name, or a word for someone no longer in the business.
std::string personName(const AppState& state, std::string_view person);

}  // namespace ondaro
