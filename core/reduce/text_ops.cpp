/*
 * Compares, capitalises and cuts UTF-8 text by code point, not by byte, so a letter of several
 * bytes stays whole.
 */
#include "reduce/text_ops.h"

#include <vector>

#include "format/code_points.h"

namespace ondaro {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const DecodedPoint x = decodeAt(a, i);
    const DecodedPoint y = decodeAt(b, j);
    if (toUpper(x.point) != toUpper(y.point)) return false;
    i += x.length;
    j += y.length;
  }
  // Both texts must run out together: "ab" against "abc" leaves the loop with j at 2 of 3, so they
  // differ.
  return i == a.size() && j == b.size();
}

std::string upperCased(std::string_view text) {
  std::vector<char32_t> points = codePoints(text);
  for (char32_t& point : points) point = toUpper(point);
  return toUtf8(points);
}

std::string shortened(std::string_view text, std::size_t limit) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isContinuation(static_cast<unsigned char>(text[i]))) continue;
    // Reached only when one more character begins, so a text of exactly `limit` characters comes
    // back uncut.
    if (characters == limit) return std::string(text.substr(0, i)) + "…";
    ++characters;
  }
  return std::string(text);
}

}  // namespace ondaro
