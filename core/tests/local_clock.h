#pragma once

#include "model/timestamp.h"
#include "time/local_time.h"

namespace ondaro {

// The instant of a local wall-clock time, so that a case about "today" or a week's
// bounds holds in every zone the tests run in.
inline Timestamp localTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
  CivilTime civil;
  civil.year = year;
  civil.month = month;
  civil.day = day;
  civil.hour = hour;
  civil.minute = minute;
  civil.second = second;
  civil.millisecond = ms;
  return Timestamp(fromLocal(civil));
}

}  // namespace ondaro
