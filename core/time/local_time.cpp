#include "time/local_time.h"

#include <ctime>
#include <limits>
#include <unordered_map>

namespace ondaro {
namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// time_t may be 32 bits wide (as in the WebAssembly build); the zone rules outside
// its range are taken from its nearest end.
std::time_t clampedSeconds(std::int64_t utcMs) {
  std::int64_t seconds = floorDiv(utcMs, 1000);
  constexpr auto lo = static_cast<std::int64_t>(std::numeric_limits<std::time_t>::min());
  constexpr auto hi = static_cast<std::int64_t>(std::numeric_limits<std::time_t>::max());
  if (seconds < lo) seconds = lo;
  if (seconds > hi) seconds = hi;
  return static_cast<std::time_t>(seconds);
}

}  // namespace

std::int64_t daysFromCivil(int year, int month, int day) {
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  const std::int64_t era = floorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (month + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilTime civilFromUtcMs(std::int64_t utcMs) {
  const std::int64_t days = floorDiv(utcMs, 86'400'000);
  std::int64_t msOfDay = utcMs - days * 86'400'000;
  const std::int64_t z = days + 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  CivilTime civil;
  civil.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  civil.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  civil.year = static_cast<int>(yoe + era * 400 + (civil.month <= 2 ? 1 : 0));
  civil.hour = static_cast<int>(msOfDay / 3'600'000);
  msOfDay %= 3'600'000;
  civil.minute = static_cast<int>(msOfDay / 60'000);
  msOfDay %= 60'000;
  civil.second = static_cast<int>(msOfDay / 1000);
  civil.millisecond = static_cast<int>(msOfDay % 1000);
  civil.weekday = static_cast<int>(((days + 4) % 7 + 7) % 7);
  return civil;
}

std::int64_t utcMsFromCivil(const CivilTime& civil) {
  return daysFromCivil(civil.year, civil.month, civil.day) * 86'400'000 + civil.hour * 3'600'000LL +
         civil.minute * 60'000LL + civil.second * 1000LL + civil.millisecond;
}

namespace {

std::int64_t lookedUpOffsetMs(std::int64_t utcMs) {
  const std::time_t seconds = clampedSeconds(utcMs);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

}  // namespace

// Asking the C library for an offset is slow (in the WebAssembly build, a call out to
// the page's Date), and a screen may ask for thousands of instants. Zones change their
// offset on quarter hours, so a quarter hour whose two ends agree is looked up once.
std::int64_t localOffsetMs(std::int64_t utcMs) {
  constexpr std::int64_t kQuarterHour = 900'000;
  constexpr std::size_t kMostRemembered = 1 << 16;
  static std::unordered_map<std::int64_t, std::int64_t> byQuarter;
  const std::int64_t quarter = floorDiv(utcMs, kQuarterHour);
  if (const auto known = byQuarter.find(quarter); known != byQuarter.end()) return known->second;
  const std::int64_t start = lookedUpOffsetMs(quarter * kQuarterHour);
  if (start != lookedUpOffsetMs(quarter * kQuarterHour + kQuarterHour - 1)) return lookedUpOffsetMs(utcMs);
  if (byQuarter.size() >= kMostRemembered) byQuarter.clear();
  byQuarter.emplace(quarter, start);
  return start;
}

CivilTime toLocal(std::int64_t utcMs) { return civilFromUtcMs(utcMs + localOffsetMs(utcMs)); }

std::int64_t fromLocal(const CivilTime& local) {
  // Two rounds settle the offset; in a spring-forward gap the later offset wins,
  // in the repeated hour of a fall-back the earlier one.
  const std::int64_t wall = utcMsFromCivil(local);
  std::int64_t guess = wall - localOffsetMs(wall);
  guess = wall - localOffsetMs(guess);
  return guess;
}

bool isValidDate(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  return day <= last;
}

}  // namespace ondaro
