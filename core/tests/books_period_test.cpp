/*
 * Checks where a week and a month begin and end in local time, and how a period's name is read.
 * The parameterised test takes each case's `now`, asks periodBounds for its period and compares
 * both ends in milliseconds. The end belongs to the next period: Monday 16 March at 00:00 closes
 * one week and opens another.
 */
#include <gtest/gtest.h>

#include "local_clock.h"
#include "time/local_time.h"
#include "views/books_period.h"

namespace ondaro {
namespace {

// `name` becomes part of the test's name, so it must be unique and hold just letters, digits or
// underscores.
struct BoundsCase {
  const char* name;
  BooksPeriod period;
  Timestamp now;
  Timestamp from;
  Timestamp to;
};

class PeriodBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

// Every case is written in the machine's zone; the suite runs in zones with and
// without daylight saving, whose changes fall inside some of these weeks and months.
TEST_P(PeriodBoundsTest, LocalMidnightToLocalMidnight) {
  const BoundsCase& c = GetParam();
  const PeriodBounds bounds = periodBounds(c.period, c.now);
  EXPECT_EQ(bounds.from.ms(), c.from.ms()) << "start";
  EXPECT_EQ(bounds.to.ms(), c.to.ms()) << "end";
}

// Days must be stepped by the calendar, not in blocks of 24 hours. In New York the clock goes
// forward on 8 March 2026, so the week from 2 to 9 March has 167 hours, and adding 168 to its
// start would end it at 01:00.
INSTANTIATE_TEST_SUITE_P(
    Clock, PeriodBoundsTest,
    ::testing::Values(
        BoundsCase{"SundayLateBelongsToTheWeekBegunSixDaysBefore", BooksPeriod::Week, localTime(2026, 3, 15, 23, 59),
                   localTime(2026, 3, 9), localTime(2026, 3, 16)},
        BoundsCase{"MondayAtMidnightStartsItsOwnWeek", BooksPeriod::Week, localTime(2026, 3, 16), localTime(2026, 3, 16),
                   localTime(2026, 3, 23)},
        BoundsCase{"ThursdayMidWeek", BooksPeriod::Week, localTime(2026, 3, 12, 10), localTime(2026, 3, 9), localTime(2026, 3, 16)},
        BoundsCase{"WeekWithSpringForwardInNewYork", BooksPeriod::Week, localTime(2026, 3, 8, 12), localTime(2026, 3, 2),
                   localTime(2026, 3, 9)},
        BoundsCase{"WeekAcrossTheYearEnd", BooksPeriod::Week, localTime(2026, 1, 1, 9), localTime(2025, 12, 29),
                   localTime(2026, 1, 5)},
        BoundsCase{"MonthOnItsFirstMorning", BooksPeriod::Month, localTime(2026, 3, 1, 0, 1), localTime(2026, 3, 1),
                   localTime(2026, 4, 1)},
        BoundsCase{"DecemberEndsAtTheNewYear", BooksPeriod::Month, localTime(2025, 12, 31, 23, 59), localTime(2025, 12, 1),
                   localTime(2026, 1, 1)},
        BoundsCase{"LeapFebruary", BooksPeriod::Month, localTime(2028, 2, 29, 12), localTime(2028, 2, 1), localTime(2028, 3, 1)},
        BoundsCase{"MonthWithAutumnChangeInLondon", BooksPeriod::Month, localTime(2026, 10, 31, 12), localTime(2026, 10, 1),
                   localTime(2026, 11, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// The match is exact and Week is the fallback, so even "month" in lower case reads as a week.
TEST(BooksPeriodTest, OnlyMonthReadsAsTheMonth) {
  EXPECT_EQ(booksPeriodFrom("Month"), BooksPeriod::Month);
  for (const char* text : {"Week", "", "month", "<b>Month</b>"}) EXPECT_EQ(booksPeriodFrom(text), BooksPeriod::Week) << text;
}

}  // namespace
}  // namespace ondaro
