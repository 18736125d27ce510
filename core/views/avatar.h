#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/enums.h"
#include "model/records.h"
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

// The colour pair a name is given when none was chosen for it.
AvatarColour colourOfName(std::optional<std::string_view> name);

// The initials with a chosen colour pair, or the one the name gives when none was chosen.
AvatarLook avatarLook(std::optional<std::string_view> name, std::optional<AvatarColour> colour);

// A team's tile: in the colour the owner chose for it, else in its name's.
AvatarLook teamAvatar(const Team& team);

// The five colours in palette order, each with the texts the page draws a swatch from.
struct PaletteColour {
  AvatarColour colour;
  std::string_view label;  // "Indigo"
  std::string_view background;
  std::string_view color;
};
const std::array<PaletteColour, 5>& avatarPalette();

// The look as the page draws it: initials, background and text colour.
void writeAvatar(JsonWriter& out, const AvatarLook& look);

}  // namespace ondaro
