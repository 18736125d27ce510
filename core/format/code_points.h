#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ondaro {

// One code point read from a UTF-8 text at a byte offset, and how many bytes it took.
struct DecodedPoint {
  char32_t point;
  std::size_t length;
};

// Whether a UTF-8 byte carries on the character before it rather than starting one.
bool isContinuation(unsigned char byte);

// The code point starting at `offset`; a byte that starts no valid sequence reads as
// U+FFFD one byte long.
DecodedPoint decodeAt(std::string_view text, std::size_t offset);

// The code points of a UTF-8 text; a byte that starts no valid sequence reads as U+FFFD,
// so a broken name still gets initials and a colour.
std::vector<char32_t> codePoints(std::string_view text);

std::string toUtf8(const std::vector<char32_t>& points);

// White space as the page's own text handling knows it, Unicode spaces included.
bool isWhiteSpace(char32_t point);

// Without the white space at either end, Unicode spaces included, as the page trims.
std::string_view trimmed(std::string_view text);

// Whether a typed text holds nothing but white space: a send or confirm button stays
// disabled for it.
bool isBlankTyped(std::string_view text);

// The capital of a letter from the Latin (Vietnamese included), Greek, Cyrillic or
// Armenian alphabets; any other code point unchanged.
char32_t toUpper(char32_t point);

// What a code point weighs in the page's UTF-16 text: itself, or for one outside the
// Basic Multilingual Plane the first unit of its surrogate pair.
char32_t firstUtf16Unit(char32_t point);

}  // namespace ondaro
