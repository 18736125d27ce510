#include "views/avatar.h"

#include <array>
#include <cstdint>
#include <vector>

#include "format/code_points.h"

namespace ondaro {
namespace {

// Fixed values: an avatar keeps its colours even if the page's palette changes. The
// alert and ok text colours are the page's darkened ones, so initials stay readable.
// In the order of AvatarColour, which picks its pair by position.
constexpr std::array<PaletteColour, 5> kPalette{{
    {AvatarColour::Indigo, "Indigo", "#f1f0fb", "#5a63c4"},
    {AvatarColour::Clay, "Clay", "#f7efea", "#a25b39"},
    {AvatarColour::Sage, "Sage", "#eef4ef", "#4f7758"},
    {AvatarColour::Stone, "Stone", "#e8e6e3", "#4a463f"},
    {AvatarColour::Charcoal, "Charcoal", "#d5d2ce", "#26241f"},
}};

std::string_view nameOrQuestionMark(std::optional<std::string_view> name) {
  return name && !name->empty() ? *name : std::string_view("?");
}

}  // namespace

std::string avatarInitials(std::optional<std::string_view> name) {
  std::vector<char32_t> initials;
  bool atWordStart = true;
  for (char32_t point : codePoints(nameOrQuestionMark(name))) {
    if (isWhiteSpace(point)) {
      atWordStart = true;
    } else if (atWordStart) {
      atWordStart = false;
      initials.push_back(toUpper(point));
      if (initials.size() == 2) break;
    }
  }
  return toUtf8(initials);
}

AvatarColour colourOfName(std::optional<std::string_view> name) {
  std::uint64_t sum = 0;
  for (char32_t point : codePoints(nameOrQuestionMark(name))) sum += firstUtf16Unit(point);
  return kPalette[sum % kPalette.size()].colour;
}

AvatarLook avatarLook(std::optional<std::string_view> name, std::optional<AvatarColour> colour) {
  const PaletteColour& pair = kPalette[static_cast<std::size_t>(colour.value_or(colourOfName(name)))];
  return {avatarInitials(name), std::string(pair.background), std::string(pair.color)};
}

AvatarLook avatarLook(std::optional<std::string_view> name) { return avatarLook(name, std::nullopt); }

AvatarLook teamAvatar(const Team& team) { return avatarLook(team.name, team.colour); }

const std::array<PaletteColour, 5>& avatarPalette() { return kPalette; }

void writeAvatar(JsonWriter& out, const AvatarLook& look) {
  JsonObject(out).field("initials", look.initials).field("background", look.background).field("color", look.color);
}

}  // namespace ondaro
