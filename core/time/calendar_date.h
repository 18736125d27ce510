#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "time/local_time.h"

namespace ondaro {

// The date at midnight, with its weekday.
CivilTime calendarDay(int year, int month, int day);

// A calendar date as a date picker writes it, "2026-03-12": the date at midnight, or
// nothing for any other text or a day that does not exist.
std::optional<CivilTime> parseCalendarDate(std::string_view text);
std::string calendarDateText(const CivilTime& date);

// The local calendar day of an instant, counted in days since 1970-01-01, so two
// instants fall on the same local day when their numbers are equal.
std::int64_t localDayNumber(std::int64_t utcMs);

}  // namespace ondaro
