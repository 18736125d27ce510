/*
 * Turns one JSON value into a Timestamp. Numbers count as milliseconds; a string is trimmed and
 * offered to relative(), then to absolute(), which walks the ISO fields with an IsoReader. Both
 * parsers answer nullopt for text that is not in their form, whereas an invalid Timestamp means
 * the form was recognised but gave no usable instant, which ends the search. Instants computed
 * from text pass through checked() for the range test.
 */
#include "load/resolve_time.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "format/code_points.h"
#include "time/local_time.h"

namespace ondaro {
namespace {

// The instants a page can show: a hundred million days either side of the epoch.
constexpr std::int64_t kLatestMs = 8'640'000'000'000'000;

Timestamp checked(std::int64_t ms) {
  if (ms > kLatestMs || ms < -kLatestMs) return Timestamp::invalid();
  return Timestamp(ms);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<Timestamp> relative(std::string_view text, Timestamp now) {
  // Three characters are the least that hold a sign, one digit and a unit.
  if (text.size() < 3 || (text.front() != '+' && text.front() != '-')) return std::nullopt;
  std::int64_t unit = 0;
  switch (text.back()) {
    case 'd': unit = kMsPerDay; break;
    case 'h': unit = kMsPerHour; break;
    case 'm': unit = kMsPerMinute; break;
    default: return std::nullopt;
  }
  const std::string_view digits = text.substr(1, text.size() - 2);
  std::int64_t count = 0;
  for (char c : digits) {
    if (!isDigit(c)) return std::nullopt;
    // Tested before each further digit, so count ends at no more than about ten times the limit
    // and count * unit stays near 8.64e16, well inside 64 bits.
    if (count > kLatestMs / unit) return Timestamp::invalid();  // far beyond any showable instant
    count = count * 10 + (c - '0');
  }
  const std::int64_t offset = count * unit;
  // Twice the limit is the distance from one end of the range to the other, so a larger offset
  // cannot land inside it from any valid now.
  if (offset > 2 * kLatestMs || !now.valid()) return Timestamp::invalid();
  return checked(text.front() == '-' ? now.ms() - offset : now.ms() + offset);
}

// A cursor over fixed-width ISO fields.
class IsoReader {
 public:
  explicit IsoReader(std::string_view text) : text_(text) {}
  bool atEnd() const { return pos_ == text_.size(); }
  bool next(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) { ++pos_; return true; }
    return false;
  }
  // Reads exactly width digits; on failure the cursor stays where it was.
  std::optional<int> number(std::size_t width) {
    if (pos_ + width > text_.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < width; ++i) {
      const char c = text_[pos_ + i];
      if (!isDigit(c)) return std::nullopt;
      value = value * 10 + (c - '0');
    }
    pos_ += width;
    return value;
  }
  // Fractions of a second: any number of digits, kept to the millisecond.
  int fraction() {
    int ms = 0;
    int digits = 0;
    while (pos_ < text_.size() && isDigit(text_[pos_])) {
      if (digits < 3) ms = ms * 10 + (text_[pos_] - '0');
      ++digits;
      ++pos_;
    }
    // Pads short fractions: ".5" reads 5, then becomes 50 and 500 ms, while ".1239" stops counting
    // at 123.
    for (; digits < 3; ++digits) ms *= 10;
    return ms;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

std::optional<Timestamp> absolute(std::string_view text) {
  IsoReader in(text);
  CivilTime t;
  auto year = in.number(4);
  if (!year || !in.next('-')) return std::nullopt;
  auto month = in.number(2);
  if (!month || !in.next('-')) return std::nullopt;
  auto day = in.number(2);
  if (!day || !isValidDate(*year, *month, *day)) return std::nullopt;
  t.year = *year;
  t.month = *month;
  t.day = *day;
  if (in.atEnd()) return checked(utcMsFromCivil(t));  // a date alone is midnight UTC

  if (!in.next('T') && !in.next(' ')) return std::nullopt;
  auto hour = in.number(2);
  if (!hour || !in.next(':')) return std::nullopt;
  auto minute = in.number(2);
  if (!minute || *hour > 23 || *minute > 59) return std::nullopt;
  t.hour = *hour;
  t.minute = *minute;
  if (in.next(':')) {
    auto second = in.number(2);
    if (!second || *second > 59) return std::nullopt;
    t.second = *second;
    if (in.next('.') || in.next(',')) t.millisecond = in.fraction();
  }
  if (in.atEnd()) return checked(fromLocal(t));
  if (in.next('Z')) return in.atEnd() ? std::optional(checked(utcMsFromCivil(t))) : std::nullopt;

  const bool east = in.next('+');
  if (!east && !in.next('-')) return std::nullopt;
  // "+05", "+0530" and "+05:30" are all offsets.
  auto offsetHours = in.number(2);
  // Starts at zero, not empty, so that "+05" passes the check below without minutes.
  std::optional<int> offsetMinutes = 0;
  if (!in.atEnd()) {
    in.next(':');
    offsetMinutes = in.number(2);
  }
  if (!offsetHours || !offsetMinutes || !in.atEnd() || *offsetHours > 23 || *offsetMinutes > 59) return std::nullopt;
  const std::int64_t offset = (*offsetHours * 60 + *offsetMinutes) * kMsPerMinute;
  // Clocks east of Greenwich run ahead of UTC, so their offset is subtracted: 10:00+05:30 is 330
  // minutes earlier, 04:30 UTC.
  return checked(utcMsFromCivil(t) - (east ? offset : -offset));
}

}  // namespace

Timestamp resolveTime(const nlohmann::ordered_json& value, Timestamp now) {
  if (value.is_number_integer()) return checked(value.get<std::int64_t>());
  if (value.is_number_unsigned()) {
    const auto ms = value.get<std::uint64_t>();
    return ms > static_cast<std::uint64_t>(kLatestMs) ? Timestamp::invalid() : Timestamp(static_cast<std::int64_t>(ms));
  }
  if (value.is_number_float()) {
    const double ms = value.get<double>();
    if (!std::isfinite(ms) || std::fabs(ms) > static_cast<double>(kLatestMs)) return Timestamp::invalid();
    // floor rounds towards the past on both sides of the epoch: -0.5 becomes -1, where a bare cast
    // would give 0. The range test above must come first, as casting a double that does not fit is
    // undefined.
    return Timestamp(static_cast<std::int64_t>(std::floor(ms)));
  }
  if (!value.is_string()) return Timestamp::invalid();

  const std::string_view text = trimmed(value.get_ref<const std::string&>());
  if (auto instant = relative(text, now)) return *instant;
  if (auto instant = absolute(text)) return *instant;
  return Timestamp::invalid();
}

}  // namespace ondaro
