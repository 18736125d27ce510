/*
 * Reads UTF-8 bytes as code points, writes them back, and builds letter case, white space and
 * trimming on top. decodeAt is the base: codePoints walks forward with it, and trimmed uses it
 * from the front directly and from the back through whiteSpaceEndingAt. Malformed input raises no
 * error but yields a one-byte replacement, so every walk still advances. Nothing here keeps state
 * between calls.
 */
#include "format/code_points.h"

#include <optional>

namespace ondaro {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The length of the sequence a lead byte starts; 0 for a byte that cannot lead one.
int sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms, so leaving them out here means a two-byte
  // result needs no range check later.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Where the code point that ends just before `end` starts, when it is white space.
std::optional<std::size_t> whiteSpaceEndingAt(std::string_view text, std::size_t begin, std::size_t end) {
  // Needs end > begin. Steps back over at most three continuation bytes, since no sequence is
  // longer than four.
  std::size_t start = end - 1;
  while (start > begin && end - start < 4 && isContinuation(static_cast<unsigned char>(text[start]))) --start;
  const DecodedPoint last = decodeAt(text, start);
  // The decoded sequence must reach exactly to `end`. In " \x80" the walk back lands on the space,
  // whose length of 1 stops short of the stray byte, so nothing is trimmed.
  if (start + last.length != end || !isWhiteSpace(last.point)) return std::nullopt;
  return start;
}

}  // namespace

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// `offset` must lie inside the text, as the lead byte is read without a check.
DecodedPoint decodeAt(std::string_view text, std::size_t offset) {
  const auto lead = static_cast<unsigned char>(text[offset]);
  const int length = sequenceLength(lead);
  if (length == 1) return {lead, 1};
  // Tested before the loop, so a sequence cut off by the end of the text is never read past it.
  bool valid = length > 0 && offset + static_cast<std::size_t>(length) <= text.size();
  char32_t point = length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
  for (int k = 1; valid && k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[offset + static_cast<std::size_t>(k)]);
    valid = isContinuation(byte);
    // Each continuation byte adds six bits: for E2 82 B9 the value goes 0x2, 0x82, 0x20B9, which
    // is ₹.
    point = (point << 6) | (byte & 0x3F);
  }
  // Overlong forms, surrogates and points past U+10FFFF are not text.
  const bool inRange = (length == 3 && point >= 0x800 && (point < 0xD800 || point > 0xDFFF)) ||
                       (length == 4 && point >= 0x10000 && point <= 0x10FFFF) || length == 2;
  if (valid && inRange) return {point, static_cast<std::size_t>(length)};
  // Only the lead byte is consumed, so decoding resumes at the very next byte: a cut-off E2 82
  // gives two replacements.
  return {kReplacement, 1};
}

std::vector<char32_t> codePoints(std::string_view text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const DecodedPoint decoded = decodeAt(text, i);
    points.push_back(decoded.point);
    i += decoded.length;
  }
  return points;
}

// Valid text that went through codePoints comes back byte for byte; a malformed byte comes back as
// the three bytes of U+FFFD.
std::string toUtf8(const std::vector<char32_t>& points) {
  std::string text;
  for (char32_t point : points) {
    if (point < 0x80) {
      text += static_cast<char>(point);
    } else if (point < 0x800) {
      text += static_cast<char>(0xC0 | (point >> 6));
      text += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
      text += static_cast<char>(0xE0 | (point >> 12));
      text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | (point >> 18));
      text += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (point & 0x3F));
    }
  }
  return text;
}

// U+FEFF counts and U+0085 does not, which matches JavaScript's trim rather than Unicode's own
// white space property.
bool isWhiteSpace(char32_t point) {
  return (point >= 0x09 && point <= 0x0D) || point == 0x20 || point == 0xA0 || point == 0x1680 ||
         (point >= 0x2000 && point <= 0x200A) || point == 0x2028 || point == 0x2029 || point == 0x202F ||
         point == 0x205F || point == 0x3000 || point == 0xFEFF;
}

// One code point in, one out, so ß, whose usual capital form is two letters, stays as it is.
char32_t toUpper(char32_t point) {
  if (point >= U'a' && point <= U'z') return point - 0x20;
  if (point >= 0xE0 && point <= 0xFE && point != 0xF7) return point - 0x20;  // à … þ
  if (point == 0xFF) return 0x178;                                           // ÿ
  // Must come before the pair rule below, which would turn this odd value into 0x130, the dotted
  // capital İ.
  if (point == 0x131) return U'I';                                           // dotless ı
  // Most Latin, Cyrillic and Vietnamese letters beyond the first blocks come in pairs,
  // capital first; a few runs start with a lone letter and pair the other way round.
  const bool oddIsSmall = (point >= 0x100 && point <= 0x137) || (point >= 0x14A && point <= 0x177) ||
                          (point >= 0x1DE && point <= 0x1EF) || (point >= 0x1F8 && point <= 0x21F) ||
                          (point >= 0x222 && point <= 0x233) || (point >= 0x460 && point <= 0x481) ||
                          (point >= 0x48A && point <= 0x4BF) || (point >= 0x4D0 && point <= 0x52F) ||
                          (point >= 0x1E00 && point <= 0x1E95) || (point >= 0x1EA0 && point <= 0x1EFF);
  const bool evenIsSmall = (point >= 0x139 && point <= 0x148) || (point >= 0x179 && point <= 0x17E) ||
                           (point >= 0x1CD && point <= 0x1DC) || (point >= 0x4C1 && point <= 0x4CE);
  // ā (0x101) is odd in the first group and becomes 0x100; ń (0x144) is even in the second and
  // becomes 0x143. Capitals fail the parity test and pass through.
  if ((oddIsSmall && point % 2 == 1) || (evenIsSmall && point % 2 == 0)) return point - 1;
  // Final ς is singled out because 0x3C2 - 0x20 is 0x3A2, which is no letter; it shares the
  // capital Σ with σ.
  if (point >= 0x3B1 && point <= 0x3CB) return point == 0x3C2 ? 0x3A3 : point - 0x20;  // α … ϋ, final ς
  if (point == 0x3AC) return 0x386;                                                    // ά
  if (point >= 0x3AD && point <= 0x3AF) return point - 0x25;                           // έ ή ί
  if (point == 0x3CC) return 0x38C;                                                    // ό
  if (point == 0x3CD || point == 0x3CE) return point - 0x3F;                           // ύ ώ
  if (point >= 0x430 && point <= 0x44F) return point - 0x20;                           // а … я
  if (point >= 0x450 && point <= 0x45F) return point - 0x50;                           // ѐ … џ
  if (point == 0x4CF) return 0x4C0;                                                    // ӏ
  if (point >= 0x561 && point <= 0x586) return point - 0x30;                           // Armenian ա … ֆ
  return point;
}

// For 😀, 0x1F600 - 0x10000 is 0xF600, its top ten bits are 0x3D, and the result is 0xD83D.
char32_t firstUtf16Unit(char32_t point) {
  return point < 0x10000 ? point : 0xD800 + ((point - 0x10000) >> 10);
}

// The result points into the caller's text and must not outlive it. In an all-blank text the first
// loop reaches the end, the second does not run, and the view is empty.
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

bool isBlankTyped(std::string_view text) { return trimmed(text).empty(); }

}  // namespace ondaro
