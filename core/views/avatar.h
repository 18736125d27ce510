#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "views/json_writer.h"

namespace ondaro {

struct AvatarLook {
  std::string initials;
  std::string background;
  std::string color;
};

// The first letters of the first two words, in capitals; "?" for a missing or empty name.
std::string avatarInitials(std::optional<std::string_view> name);

// The initials and one of five colour pairs, chosen by the name alone, so a person has
// the same colours on every screen.
AvatarLook avatarLook(std::optional<std::string_view> name);

// The look as the page draws it: initials, background and text colour.
void writeAvatar(JsonWriter& out, const AvatarLook& look);

}  // namespace ondaro
