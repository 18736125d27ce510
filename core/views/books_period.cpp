/*
 * Turns a week, a month or a pair of dates into bounds at local midnights. The arithmetic is done
 * on whole day counts, and only a finished count becomes an instant, so a day of 23 or 25 hours
 * cannot shift a bound. The end is the midnight after the last day.
 */
#include "views/books_period.h"

#include "time/calendar_date.h"
#include "time/local_time.h"

namespace ondaro {
namespace {

// The UTC conversion serves only to get the calendar date; fromLocal then reads the same fields as
// local time.
Timestamp localMidnight(std::int64_t daysSinceEpoch) {
  CivilTime midnight = civilFromUtcMs(daysSinceEpoch * kMsPerDay);
  midnight.hour = midnight.minute = midnight.second = midnight.millisecond = 0;
  return Timestamp(fromLocal(midnight));
}

PeriodBounds weekAround(const CivilTime& today) {
  // Weekdays count from Sunday = 0, so Wednesday gives (3 + 6) % 7 = 2 days back to Monday, and
  // Sunday gives 6.
  const int daysSinceMonday = (today.weekday + 6) % 7;  // a Sunday is the seventh day of its week
  const std::int64_t monday = daysFromCivil(today.year, today.month, today.day) - daysSinceMonday;
  return {localMidnight(monday), localMidnight(monday + 7)};
}

PeriodBounds monthAround(const CivilTime& today) {
  const bool december = today.month == 12;
  const std::int64_t first = daysFromCivil(today.year, today.month, 1);
  const std::int64_t next = daysFromCivil(december ? today.year + 1 : today.year, december ? 1 : today.month + 1, 1);
  return {localMidnight(first), localMidnight(next)};
}

}  // namespace

BooksPeriod booksPeriodFrom(std::string_view text) { return text == "Month" ? BooksPeriod::Month : BooksPeriod::Week; }

std::optional<PeriodBounds> dayRangeBounds(std::string_view firstDate, std::string_view lastDate) {
  const std::optional<CivilTime> first = parseCalendarDate(firstDate);
  const std::optional<CivilTime> last = parseCalendarDate(lastDate);
  if (!first || !last) return std::nullopt;
  const std::int64_t firstDay = daysFromCivil(first->year, first->month, first->day);
  const std::int64_t lastDay = daysFromCivil(last->year, last->month, last->day);
  if (firstDay > lastDay) return std::nullopt;
  // The added day includes the last date, so equal dates give one full day.
  return PeriodBounds{localMidnight(firstDay), localMidnight(lastDay + 1)};
}

PeriodBounds periodBounds(BooksPeriod period, Timestamp now) {
  const CivilTime today = toLocal(now.ms());
  return period == BooksPeriod::Week ? weekAround(today) : monthAround(today);
}

}  // namespace ondaro
