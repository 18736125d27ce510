/*
 * Tests the labels made from an instant: days relative to a reference, short and full dates,
 * months, weekdays and clock times, all in local time. Instants are mostly built by localTime()
 * from calendar parts, so the expected labels need not name a time zone. dayLabel() and
 * whenLabel() also take a reference instant, and the last test covers what happens when either
 * instant can't be read.
 */
#include <gtest/gtest.h>

#include <limits>

#include "format/dates.h"
#include "local_clock.h"
#include "time/local_time.h"

namespace ondaro {
namespace {

// The reference stands before the labelled instant here, but dayLabel() takes them the other way
// round.
struct DayCase {
  const char* what;
  Timestamp reference;
  Timestamp t;
  const char* label;
};

// Two hours after 23:00 is 01:00 on the 15th and already "Tomorrow". Twenty-six hours after is
// 01:00 on the 16th, two dates on, so the date is shown although little more than one day has
// passed.
TEST(DayLabelTest, CountsLocalCalendarDatesNotHours) {
  const Timestamp lateEvening = localTime(2025, 12, 14, 23, 0);
  const DayCase cases[] = {
      {"two hours after 23:00", lateEvening, Timestamp(lateEvening.ms() + 2 * kMsPerHour), "Tomorrow"},
      {"26 hours after 23:00", lateEvening, Timestamp(lateEvening.ms() + 26 * kMsPerHour), "16 Dec"},
      {"the same day's first minute", lateEvening, localTime(2025, 12, 14, 0, 0), "Today"},
      {"the previous day's last minute", lateEvening, localTime(2025, 12, 13, 23, 59), "Yesterday"},
      {"two days back", lateEvening, localTime(2025, 12, 12, 23, 59), "12 Dec"},
      {"across the year's end", localTime(2025, 12, 31, 22, 0), localTime(2026, 1, 1, 1, 0), "Tomorrow"},
      {"two days into the new year", localTime(2025, 12, 31, 22, 0), localTime(2026, 1, 2, 1, 0), "2 Jan"},
      {"a leap day", localTime(2028, 2, 27, 12, 0), localTime(2028, 2, 29, 12, 0), "29 Feb"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dayLabel(c.t, c.reference), c.label) << c.what;
  }
}

// In London, 23:30 on 26 October is 24.5 hours after midnight, and dividing by 24 would give
// "Tomorrow". From midnight on 30 March to 00:30 the next day is 23.5 hours, which would give
// "Today". In a zone without these changes they are ordinary days with the same labels.
TEST(DayLabelTest, DaylightSavingChangesDoNotShiftTheDate) {
  // Where these days are 23 or 25 hours long, elapsed time divided by a day is wrong.
  const DayCase cases[] = {
      {"London's 25-hour autumn day", localTime(2025, 10, 26, 0, 0), localTime(2025, 10, 26, 23, 30), "Today"},
      {"New York's 25-hour autumn day", localTime(2025, 11, 2, 0, 0), localTime(2025, 11, 2, 23, 30), "Today"},
      {"after London's 23-hour spring day", localTime(2025, 3, 30, 0, 0), localTime(2025, 3, 31, 0, 30), "Tomorrow"},
      {"after New York's 23-hour spring day", localTime(2025, 3, 9, 0, 0), localTime(2025, 3, 10, 0, 30), "Tomorrow"},
      {"back over London's autumn day", localTime(2025, 10, 27, 0, 30), localTime(2025, 10, 26, 0, 0), "Yesterday"},
      {"two dates over London's spring day", localTime(2025, 3, 29, 23, 0), localTime(2025, 3, 31, 0, 30), "31 Mar"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dayLabel(c.t, c.reference), c.label) << c.what;
  }
}

// September is the odd one out with four letters.
TEST(ShortDateLabelTest, AbbreviatesEveryMonthTheIndiaEnglishWay) {
  const char* expected[] = {"3 Jan", "3 Feb", "3 Mar",  "3 Apr", "3 May", "3 Jun",
                            "3 Jul", "3 Aug", "3 Sept", "3 Oct", "3 Nov", "3 Dec"};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(shortDateLabel(localTime(2025, month, 3, 12)), expected[month - 1]);
    EXPECT_EQ(dayLabel(localTime(2025, month, 3, 12), localTime(2024, 1, 1)), expected[month - 1]) << "no year is shown";
  }
  EXPECT_EQ(shortDateLabel(localTime(2025, 12, 14, 0, 0)), "14 Dec");
}

// The first and last millisecond of 5 December give the same date, and the turn of the year is
// tried from both sides.
TEST(PaperDateLabelTest, TheShortDateWithTheYearInLocalTime) {
  const struct {
    Timestamp t;
    const char* label;
  } cases[] = {
      {localTime(2026, 12, 5, 0, 0), "5 Dec 2026"},
      {localTime(2026, 12, 5, 23, 59, 59, 999), "5 Dec 2026"},
      {localTime(2027, 9, 30, 12, 0), "30 Sept 2027"},
      {localTime(2027, 1, 1, 0, 0), "1 Jan 2027"},
      {localTime(2026, 12, 31, 23, 59), "31 Dec 2026"},
  };
  for (const auto& c : cases) EXPECT_EQ(paperDateLabel(c.t), c.label);
  EXPECT_EQ(paperDateLabel(Timestamp::invalid()), "—");
  // A valid number of milliseconds can still lie far beyond the calendar, and it reads as a dash
  // just like the invalid time.
  EXPECT_EQ(paperDateLabel(Timestamp(std::numeric_limits<std::int64_t>::max())), "—");
}

// Midnight on the first is the sensitive moment: east of Greenwich the UTC date is still in the
// month before.
TEST(MonthYearLabelTest, WritesTheFullMonthAndTheYear) {
  const char* expected[] = {"January 2025", "February 2025", "March 2025",     "April 2025",
                            "May 2025",     "June 2025",     "July 2025",      "August 2025",
                            "September 2025", "October 2025", "November 2025", "December 2025"};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(monthYearLabel(localTime(2025, month, 1, 0, 0)), expected[month - 1]);
  }
}

// 14 December 2025 is a Sunday, so day - 14 is the index into the names. Half past midnight would
// show a weekday taken from UTC as wrong in zones well ahead of it.
TEST(WeekdayLabelTest, WritesTheFullWeekday) {
  const char* expected[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  for (int day = 14; day <= 20; ++day) {
    EXPECT_EQ(weekdayLabel(localTime(2025, 12, day, 0, 30)), expected[day - 14]) << "December " << day << ", 2025";
  }
}

// Hours 0 and 12 are both written as 12, and 13 becomes 1. Minutes keep two digits while the hour
// gets no leading zero.
TEST(TimeLabelTest, TwelveHourClockWithALowerCaseDayPeriod) {
  const struct {
    int hour;
    int minute;
    const char* label;
  } cases[] = {
      {0, 0, "12:00 am"},  {0, 5, "12:05 am"}, {9, 5, "9:05 am"},  {11, 59, "11:59 am"},
      {12, 0, "12:00 pm"}, {12, 30, "12:30 pm"}, {13, 7, "1:07 pm"}, {23, 59, "11:59 pm"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(timeLabel(localTime(2025, 12, 14, c.hour, c.minute)), c.label) << c.hour << ":" << c.minute;
  }
  EXPECT_EQ(timeLabel(localTime(2025, 12, 14, 9, 5, 59, 999)), "9:05 am") << "seconds are cut, not rounded";
}

// The calendar date decides here too: 00:30 is just 90 minutes after the reference, yet it gives
// "Tomorrow" and not a time.
TEST(WhenLabelTest, TheTimeForTodayElseTheDay) {
  const Timestamp reference = localTime(2025, 12, 14, 23, 0);
  EXPECT_EQ(whenLabel(localTime(2025, 12, 14, 9, 5), reference), "9:05 am");
  EXPECT_EQ(whenLabel(localTime(2025, 12, 15, 0, 30), reference), "Tomorrow");
  EXPECT_EQ(whenLabel(localTime(2025, 12, 13, 9, 5), reference), "Yesterday");
  EXPECT_EQ(whenLabel(localTime(2025, 11, 30, 9, 5), reference), "30 Nov");
}

// Both ends of the 64-bit range are tried, so the conversion has to cope with them without
// overflowing. With an unreadable reference there is no telling whether a day is today, so the
// plain date is given, even by whenLabel().
TEST(UnreadableInstantTest, ReadsAsADashAndAnUnreadableReferenceGivesTheDate) {
  const Timestamp now = localTime(2025, 12, 14, 12, 0);
  const Timestamp far(std::numeric_limits<std::int64_t>::max());
  for (const Timestamp t : {Timestamp::invalid(), far, Timestamp(std::numeric_limits<std::int64_t>::min())}) {
    EXPECT_EQ(dayLabel(t, now), "—");
    EXPECT_EQ(whenLabel(t, now), "—");
    EXPECT_EQ(timeLabel(t), "—");
    EXPECT_EQ(shortDateLabel(t), "—");
    EXPECT_EQ(monthYearLabel(t), "—");
    EXPECT_EQ(weekdayLabel(t), "—");
  }
  EXPECT_EQ(dayLabel(now, Timestamp::invalid()), "14 Dec");
  EXPECT_EQ(whenLabel(now, far), "14 Dec");
}

}  // namespace
}  // namespace ondaro
