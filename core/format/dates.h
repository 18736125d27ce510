#pragma once

#include <string>

#include "model/timestamp.h"

namespace ondaro {

// "Today", "Tomorrow", "Yesterday", else a short date such as "14 Dec", counting
// local calendar dates from the reference (the live clock), never elapsed hours.
std::string dayLabel(Timestamp t, Timestamp reference);

// Time of day on the 12-hour clock, lower case: "9:05 am", "12:30 pm".
std::string timeLabel(Timestamp t);

// The time of day for today, else the day label.
std::string whenLabel(Timestamp t, Timestamp reference);

}  // namespace ondaro
