/*
 * Converts between date texts, civil dates with a weekday, and day numbers, leaving the calendar
 * arithmetic and the time zone to the local time functions.
 */
#include "time/calendar_date.h"

namespace ondaro {
namespace {

// Accepts no sign or space. Empty text would give 0, but the caller passes fixed slices of two or
// four characters, which also rules out overflow.
std::optional<int> digits(std::string_view text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

void appendPadded(std::string& text, int value, std::size_t width) {
  const std::string number = std::to_string(value);
  if (number.size() < width) text.append(width - number.size(), '0');
  text += number;
}

}  // namespace

CivilTime calendarDay(int year, int month, int day) {
  CivilTime date;
  date.year = year;
  date.month = month;
  date.day = day;
  // Day 0, 1 January 1970, was a Thursday, 4 when Sunday is 0. The second modulo handles earlier
  // dates: day -5 gives -1, then 6, Saturday.
  date.weekday = static_cast<int>(((daysFromCivil(year, month, day) + 4) % 7 + 7) % 7);
  return date;
}

std::optional<CivilTime> parseCalendarDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = digits(text.substr(0, 4));
  const auto month = digits(text.substr(5, 2));
  const auto day = digits(text.substr(8, 2));
  if (!year || !month || !day || !isValidDate(*year, *month, *day)) return std::nullopt;
  return calendarDay(*year, *month, *day);
}

std::string calendarDateText(const CivilTime& date) {
  std::string text;
  appendPadded(text, date.year, 4);
  text += '-';
  appendPadded(text, date.month, 2);
  text += '-';
  appendPadded(text, date.day, 2);
  return text;
}

std::int64_t localDayNumber(std::int64_t utcMs) {
  const CivilTime local = toLocal(utcMs);
  return daysFromCivil(local.year, local.month, local.day);
}

}  // namespace ondaro
