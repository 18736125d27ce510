#pragma once

#include <string>

#include "model/timestamp.h"

namespace ondaro {

// Dates and times in the India English way, in the machine's time zone. An instant
// that could not be read (or lies beyond any calendar the page shows) reads "—".

// "Today", "Tomorrow", "Yesterday", else a short date such as "14 Dec", counting
// local calendar dates from the reference (the live clock), never elapsed hours.
std::string dayLabel(Timestamp t, Timestamp reference);

// Time of day on the 12-hour clock, lower case: "9:05 am", "12:30 pm".
std::string timeLabel(Timestamp t);

// The time of day for today, else the day label.
std::string whenLabel(Timestamp t, Timestamp reference);

// The day and abbreviated month: "14 Dec", "3 Sept".
std::string shortDateLabel(Timestamp t);

// The day, the abbreviated month and the year, as a date stands on paper: "5 Dec 2026",
// "3 Sept 2027".
std::string paperDateLabel(Timestamp t);

// The local calendar date as a date picker and a spreadsheet write it: "2027-01-03".
std::string isoDateLabel(Timestamp t);

// The full month name and the year: "December 2025".
std::string monthYearLabel(Timestamp t);

// The weekday, the day, the full month name and the year: "Saturday, 14 December 2025".
std::string fullDateLabel(Timestamp t);

// The full weekday name: "Saturday".
std::string weekdayLabel(Timestamp t);

}  // namespace ondaro
