#pragma once

#include <optional>
#include <string>

#include "model/app_state.h"

namespace ondaro {

struct ViewerIdentity {
  Id id;
  std::string name;  // the author name of everything this persona writes
  ViewerRole role = ViewerRole::Owner;
  std::optional<Id> teamId;
  bool pending = false;
  std::optional<std::string> phone;
};

ViewerIdentity viewerIdentity(const AppState& state);

// The owner always sees money; a member only when the team owns a delivered,
// billed or paid stage.
bool canSeeMoney(const AppState& state);

}  // namespace ondaro
