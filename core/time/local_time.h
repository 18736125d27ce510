#pragma once

#include <cstdint>

namespace ondaro {

// A calendar date and wall-clock time, without a zone.
struct CivilTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int weekday = 4;  // 0 = Sunday; 1970-01-01 was a Thursday
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(int year, int month, int day);
CivilTime civilFromUtcMs(std::int64_t utcMs);
std::int64_t utcMsFromCivil(const CivilTime& civil);

// The machine's time zone. The offset is looked up for the given instant, so
// daylight-saving changes are followed.
std::int64_t localOffsetMs(std::int64_t utcMs);
CivilTime toLocal(std::int64_t utcMs);
std::int64_t fromLocal(const CivilTime& local);

bool isValidDate(int year, int month, int day);

}  // namespace ondaro
