#include "views/avatar.h"

#include <array>
#include <cstdint>
#include <vector>

#include "format/code_points.h"

namespace ondaro {
namespace {

struct ColourPair {
  const char* background;
  const char* color;
};

// Fixed values: an avatar keeps its colours even if the page's palette changes. The
// alert and ok text colours are the page's darkened ones, so initials stay readable.
constexpr std::array<ColourPair, 5> kColourPairs{{
    {"#f1f0fb", "#5a63c4"},
    {"#f7efea", "#a25b39"},
    {"#eef4ef", "#4f7758"},
    {"#e8e6e3", "#4a463f"},
    {"#d5d2ce", "#26241f"},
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

AvatarLook avatarLook(std::optional<std::string_view> name) {
  std::uint64_t sum = 0;
  for (char32_t point : codePoints(nameOrQuestionMark(name))) sum += firstUtf16Unit(point);
  const ColourPair& pair = kColourPairs[sum % kColourPairs.size()];
  return {avatarInitials(name), pair.background, pair.color};
}

void writeAvatar(JsonWriter& out, const AvatarLook& look) {
  JsonObject(out).field("initials", look.initials).field("background", look.background).field("color", look.color);
}

}  // namespace ondaro
