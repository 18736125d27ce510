#include "views/json_writer.h"

#include <cmath>
#include <cstdio>

namespace ondaro {
namespace {

// The escape of a byte that cannot stand in a JSON string as it is, or nothing.
std::string_view escapeOf(unsigned char byte, char (&spelled)[7]) {
  switch (byte) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      break;
  }
  if (byte >= 0x20) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  spelled[0] = '\\';
  spelled[1] = 'u';
  spelled[2] = '0';
  spelled[3] = '0';
  spelled[4] = kHex[byte >> 4];
  spelled[5] = kHex[byte & 0xf];
  return {spelled, 6};
}

}  // namespace

void JsonWriter::value(double number) {
  if (!std::isfinite(number)) return null();
  startValue();
  // Seventeen significant digits read back as the same double; the core never sets a
  // locale, so the decimal point is a point.
  char digits[32];
  const int length = std::snprintf(digits, sizeof digits, "%.17g", number);
  text_.append(digits, static_cast<std::size_t>(length));
}

void JsonWriter::writeString(std::string_view text) {
  text_ += '"';
  char spelled[7];
  std::size_t plainFrom = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view escape = escapeOf(static_cast<unsigned char>(text[i]), spelled);
    if (escape.empty()) continue;
    text_.append(text, plainFrom, i - plainFrom);
    text_ += escape;
    plainFrom = i + 1;
  }
  text_.append(text, plainFrom);
  text_ += '"';
}

}  // namespace ondaro
