#include "reduce/text_ops.h"

#include <optional>
#include <vector>

#include "format/code_points.h"

namespace ondaro {
namespace {

bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Where the code point that ends just before `end` starts, when it is white space.
std::optional<std::size_t> whiteSpaceEndingAt(std::string_view text, std::size_t begin, std::size_t end) {
  std::size_t start = end - 1;
  while (start > begin && end - start < 4 && continuesCharacter(text[start])) --start;
  const DecodedPoint last = decodeAt(text, start);
  if (start + last.length != end || !isWhiteSpace(last.point)) return std::nullopt;
  return start;
}

}  // namespace

std::string_view trimmed(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const DecodedPoint first = decodeAt(text, begin);
    if (!isWhiteSpace(first.point)) break;
    begin += first.length;
  }
  std::size_t end = text.size();
  while (end > begin) {
    const auto start = whiteSpaceEndingAt(text, begin, end);
    if (!start) break;
    end = *start;
  }
  return text.substr(begin, end - begin);
}

bool isBlank(std::string_view text) { return trimmed(text).empty(); }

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
    if (continuesCharacter(text[i])) continue;
    if (characters == limit) return std::string(text.substr(0, i)) + "…";
    ++characters;
  }
  return std::string(text);
}

}  // namespace ondaro
