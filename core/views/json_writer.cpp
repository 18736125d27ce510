#include "views/json_writer.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace ondaro {
namespace {

// For each byte, whether it cannot stand in a JSON string as it is: quotes,
// backslashes and control characters.
constexpr std::array<bool, 256> kEscaped = [] {
  std::array<bool, 256> escaped{};
  for (int byte = 0; byte < 0x20; ++byte) escaped[byte] = true;
  escaped['"'] = true;
  escaped['\\'] = true;
  return escaped;
}();

void appendEscape(std::string& text, unsigned char byte) {
  switch (byte) {
    case '"':
      text += "\\\"";
      return;
    case '\\':
      text += "\\\\";
      return;
    case '\b':
      text += "\\b";
      return;
    case '\f':
      text += "\\f";
      return;
    case '\n':
      text += "\\n";
      return;
    case '\r':
      text += "\\r";
      return;
    case '\t':
      text += "\\t";
      return;
    default:
      static constexpr char kHex[] = "0123456789abcdef";
      const char spelled[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xf]};
      text.append(spelled, sizeof spelled);
  }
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
  std::size_t plainFrom = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!kEscaped[byte]) continue;
    text_.append(text.data() + plainFrom, i - plainFrom);
    appendEscape(text_, byte);
    plainFrom = i + 1;
  }
  text_.append(text.data() + plainFrom, text.size() - plainFrom);
  text_ += '"';
}

}  // namespace ondaro
