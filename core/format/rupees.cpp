#include "format/rupees.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "format/code_points.h"

namespace ondaro {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }


std::size_t digitsFrom(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  while (end < text.size() && isDigit(text[end])) ++end;
  return end - pos;
}

// The longest prefix that is a decimal number: [sign] digits [. [digits]] | [sign] . digits,
// then an optional exponent that counts only when digits follow it. "inf", "nan" and
// hexadecimal forms are not numbers here.
std::string_view leadingDecimal(std::string_view text) {
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  const std::size_t whole = digitsFrom(text, pos);
  pos += whole;
  std::size_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    fraction = digitsFrom(text, pos + 1);
    if (whole > 0 || fraction > 0) pos += 1 + fraction;
  }
  if (whole == 0 && fraction == 0) return {};
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    std::size_t exponent = pos + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const std::size_t exponentDigits = digitsFrom(text, exponent);
    if (exponentDigits > 0) pos = exponent + exponentDigits;
  }
  return text.substr(0, pos);
}

// strtod reads the decimal point of the C library's current locale.
double toDouble(std::string_view number) {
  std::string copy(number);
  const char point = *std::localeconv()->decimal_point;
  for (char& c : copy) {
    if (c == '.') c = point;
  }
  return std::strtod(copy.c_str(), nullptr);
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::string formatRupees(Paise paise) {
  std::int64_t rupees = floorDiv(paise, 100);
  // The paise above the whole rupees, found without multiplying back, which would leave
  // the range for the lowest amounts.
  const std::int64_t above = (paise % 100 + 100) % 100;
  if (above >= 50) ++rupees;

  const bool negative = rupees < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(rupees) : static_cast<std::uint64_t>(rupees);
  const std::string digits = std::to_string(magnitude);

  std::string grouped;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t left = n - i;  // digits from here to the end
    if (i > 0 && (left == 3 || (left > 3 && (left - 3) % 2 == 0))) grouped += ',';
    grouped += digits[i];
  }
  return std::string("₹") + (negative ? "-" : "") + grouped;
}

Paise parseRupees(std::string_view text) {
  const std::string_view number = leadingDecimal(trimmed(text));
  if (number.empty()) return 0;

  const double hundredths = toDouble(number) * 100.0;
  if (!(std::fabs(hundredths) < static_cast<double>(kMaxTypedPaise))) {
    return hundredths < 0 ? -kMaxTypedPaise : kMaxTypedPaise;
  }
  double rounded = std::floor(hundredths);
  if (hundredths - rounded >= 0.5) rounded += 1.0;
  return static_cast<Paise>(rounded);
}

}  // namespace ondaro
