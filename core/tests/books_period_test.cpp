#include <gtest/gtest.h>

#include "time/local_time.h"
#include "views/books_period.h"

namespace ondaro {
namespace {

Timestamp local(int year, int month, int day, int hour = 0, int minute = 0) {
  CivilTime civil;
  civil.year = year;
  civil.month = month;
  civil.day = day;
  civil.hour = hour;
  civil.minute = minute;
  return Timestamp(fromLocal(civil));
}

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

INSTANTIATE_TEST_SUITE_P(
    Clock, PeriodBoundsTest,
    ::testing::Values(
        BoundsCase{"SundayLateBelongsToTheWeekBegunSixDaysBefore", BooksPeriod::Week, local(2026, 3, 15, 23, 59),
                   local(2026, 3, 9), local(2026, 3, 16)},
        BoundsCase{"MondayAtMidnightStartsItsOwnWeek", BooksPeriod::Week, local(2026, 3, 16), local(2026, 3, 16),
                   local(2026, 3, 23)},
        BoundsCase{"ThursdayMidWeek", BooksPeriod::Week, local(2026, 3, 12, 10), local(2026, 3, 9), local(2026, 3, 16)},
        BoundsCase{"WeekWithSpringForwardInNewYork", BooksPeriod::Week, local(2026, 3, 8, 12), local(2026, 3, 2),
                   local(2026, 3, 9)},
        BoundsCase{"WeekAcrossTheYearEnd", BooksPeriod::Week, local(2026, 1, 1, 9), local(2025, 12, 29),
                   local(2026, 1, 5)},
        BoundsCase{"MonthOnItsFirstMorning", BooksPeriod::Month, local(2026, 3, 1, 0, 1), local(2026, 3, 1),
                   local(2026, 4, 1)},
        BoundsCase{"DecemberEndsAtTheNewYear", BooksPeriod::Month, local(2025, 12, 31, 23, 59), local(2025, 12, 1),
                   local(2026, 1, 1)},
        BoundsCase{"LeapFebruary", BooksPeriod::Month, local(2028, 2, 29, 12), local(2028, 2, 1), local(2028, 3, 1)},
        BoundsCase{"MonthWithAutumnChangeInLondon", BooksPeriod::Month, local(2026, 10, 31, 12), local(2026, 10, 1),
                   local(2026, 11, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BooksPeriodTest, OnlyMonthReadsAsTheMonth) {
  EXPECT_EQ(booksPeriodFrom("Month"), BooksPeriod::Month);
  for (const char* text : {"Week", "", "month", "<b>Month</b>"}) EXPECT_EQ(booksPeriodFrom(text), BooksPeriod::Week) << text;
}

}  // namespace
}  // namespace ondaro
