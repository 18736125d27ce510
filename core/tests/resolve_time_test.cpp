/*
 * Pins down how a JSON value from a dataset becomes a point in time. Strings may be offsets from a
 * given now or ISO dates, numbers are taken as milliseconds, and whatever cannot be read gives an
 * invalid timestamp. Relative notations run as a parameterized table, the absolute forms as single
 * tests, and a fixed now makes the results exact.
 */
#include <gtest/gtest.h>

#include "load/resolve_time.h"
#include "time/local_time.h"

namespace ondaro {
namespace {

using Json = nlohmann::ordered_json;

// Not a midnight, so a reading that rounded offsets to whole days would show up as a difference.
constexpr std::int64_t kNow = 1'765'000'000'000;  // 2025-12-06T05:46:40Z

struct RelativeCase {
  const char* text;
  // Presence decides, not the number: "-0d" holds 0 and must be valid, while an empty optional
  // demands an invalid result.
  std::optional<std::int64_t> offsetMs;  // nothing: invalid
};

class RelativeTimeTest : public testing::TestWithParam<RelativeCase> {};

TEST_P(RelativeTimeTest, ResolvesAgainstNow) {
  const auto& c = GetParam();
  const Timestamp t = resolveTime(Json(c.text), Timestamp(kNow));
  if (c.offsetMs) {
    // Stops the case before the milliseconds of an invalid timestamp are read.
    ASSERT_TRUE(t.valid()) << c.text << " should be read as a relative time";
    EXPECT_EQ(t.ms() - kNow, *c.offsetMs) << c.text;
  } else {
    EXPECT_FALSE(t.valid()) << c.text << " must not be read as a time";
  }
}

// The accepted form is a required sign, whole digits and one lower-case unit, so "+40m" is 40 ×
// 60,000 = 2,400,000 ms. Whitespace around it is dropped, including the no-break space, but not
// between sign and digits. A digit run too long for 64 bits is invalid instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(Notation, RelativeTimeTest,
                         testing::Values(RelativeCase{"-3d", -3 * kMsPerDay}, RelativeCase{"+2h", 2 * kMsPerHour},
                                         RelativeCase{"+40m", 40 * kMsPerMinute}, RelativeCase{"-0d", 0},
                                         RelativeCase{"+0m", 0}, RelativeCase{" -1d ", -kMsPerDay},
                                         RelativeCase{"\t+15m\n", 15 * kMsPerMinute},
                                         RelativeCase{"\u00a0-3d\u3000", -3 * kMsPerDay},
                                         RelativeCase{"-120d", -120 * kMsPerDay}, RelativeCase{"-1.5d", std::nullopt},
                                         RelativeCase{"3d", std::nullopt}, RelativeCase{"-2D", std::nullopt},
                                         RelativeCase{"+1d2h", std::nullopt}, RelativeCase{"- 1d", std::nullopt},
                                         RelativeCase{"+d", std::nullopt}, RelativeCase{"", std::nullopt},
                                         RelativeCase{"garbage", std::nullopt},
                                         RelativeCase{"-99999999999999999999999d", std::nullopt}));

// A bare date is read in UTC, unlike a date with a time and no zone, which is local. Here that is
// day 20,526 since 1970 times the milliseconds of a day.
TEST(ResolveTimeTest, IsoDateIsMidnightUtc) {
  EXPECT_EQ(resolveTime(Json("2026-03-14"), Timestamp(kNow)), Timestamp(daysFromCivil(2026, 3, 14) * kMsPerDay));
}

// The offset is subtracted to reach UTC: 15:30 at +05:30 and 05:00 at -05:00 are both 10:00Z.
// Offsets may drop the colon or the minutes, but need two hour digits, and a colon must be
// followed by minutes.
TEST(ResolveTimeTest, IsoDateTimeWithZoneIsThatInstant) {
  const std::int64_t utc = daysFromCivil(2026, 3, 14) * kMsPerDay + 10 * kMsPerHour;
  EXPECT_EQ(resolveTime(Json("2026-03-14T10:00:00Z"), Timestamp(kNow)), Timestamp(utc));
  EXPECT_EQ(resolveTime(Json("2026-03-14T15:30:00+05:30"), Timestamp(kNow)), Timestamp(utc));
  EXPECT_EQ(resolveTime(Json("2026-03-14T05:00:00.000-05:00"), Timestamp(kNow)), Timestamp(utc));
  EXPECT_EQ(resolveTime(Json("2026-03-14T15:00+05"), Timestamp(kNow)), Timestamp(utc));
  EXPECT_EQ(resolveTime(Json("2026-03-14T15:30+0530"), Timestamp(kNow)), Timestamp(utc));
  EXPECT_EQ(resolveTime(Json("2026-03-14T10:00:00,250Z"), Timestamp(kNow)), Timestamp(utc + 250));
  EXPECT_FALSE(resolveTime(Json("2026-03-14T15:00+5"), Timestamp(kNow)).valid());
  EXPECT_FALSE(resolveTime(Json("2026-03-14T15:00+05:"), Timestamp(kNow)).valid());
}

TEST(ResolveTimeTest, IsoDateTimeWithoutZoneIsLocalTime) {
  const Timestamp t = resolveTime(Json("2026-03-14T10:00"), Timestamp(kNow));
  ASSERT_TRUE(t.valid());
  // Converting back to local fields keeps any particular zone out of the expected values.
  const CivilTime local = toLocal(t.ms());
  EXPECT_EQ(local.year, 2026);
  EXPECT_EQ(local.month, 3);
  EXPECT_EQ(local.day, 14);
  EXPECT_EQ(local.hour, 10);
  EXPECT_EQ(local.minute, 0);
}

// A number is absolute and ignores now. Negative values are valid and lie before 1970.
TEST(ResolveTimeTest, NumbersAreMilliseconds) {
  EXPECT_EQ(resolveTime(Json(1'700'000'000'000LL), Timestamp(kNow)), Timestamp(1'700'000'000'000));
  EXPECT_EQ(resolveTime(Json(-5), Timestamp(kNow)), Timestamp(-5));
}

// Impossible dates are refused and not rolled over, so 30 February does not become 2 March. The
// value 1e300 is a number, yet far outside the 64-bit range.
TEST(ResolveTimeTest, UnreadableValuesAreInvalid) {
  for (const Json& value : {Json("2026-02-30"), Json("2026-13-01"), Json("14/03/2026"), Json("2026-03-14T25:00"),
                            Json(true), Json(nullptr), Json::array(), Json::object(), Json(1e300)}) {
    EXPECT_FALSE(resolveTime(value, Timestamp(kNow)).valid()) << value.dump();
  }
}

}  // namespace
}  // namespace ondaro
