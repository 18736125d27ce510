/*
 * Covers both directions between paise and rupees: amounts shown as whole rupees with Indian digit
 * grouping, and typed text read into paise. Both round a half towards positive infinity. Parsing
 * never fails here; text without a leading number counts as zero.
 */
#include <gtest/gtest.h>

#include <limits>

#include "format/rupees.h"

namespace ondaro {
namespace {

struct FormatCase {
  Paise paise;
  const char* shown;
};

// The last three digits form one group and the rest go in pairs, so 123,456,700 paise is 1,234,567
// rupees, shown as 12,34,567. Half up means -150 paise becomes -1 but -151 becomes -2, and -50
// gives a plain zero without a minus sign. The extreme values guard against a rounding step that
// adds 50 first and overflows.
TEST(FormatRupeesTest, RoundsHalfUpAndGroupsDigitsTheIndianWay) {
  const FormatCase cases[] = {
      {0, "₹0"},
      {49, "₹0"},
      {50, "₹1"},
      {150, "₹2"},
      {-49, "₹0"},
      {-50, "₹0"},
      {-150, "₹-1"},
      {-151, "₹-2"},
      {99'900, "₹999"},
      {99'949, "₹999"},
      {99'950, "₹1,000"},
      {1'200'000, "₹12,000"},
      {-1'200'000, "₹-12,000"},
      {10'000'000, "₹1,00,000"},
      {123'456'700, "₹12,34,567"},
      {12'345'678'901'200, "₹1,23,45,67,89,012"},
      {std::numeric_limits<Paise>::max(), "₹92,23,37,20,36,85,47,758"},
      {std::numeric_limits<Paise>::min(), "₹-92,23,37,20,36,85,47,758"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatRupees(c.paise), c.shown) << c.paise << " paise";
  }
}

struct ParseCase {
  const char* typed;
  Paise paise;
};

// Reading stops at the first character that cannot continue the number, so "1,500" is one rupee,
// and an exponent without digits is ignored. Values beyond the limit are clamped to it on either
// side.
TEST(ParseRupeesTest, ReadsTheLeadingDecimalNumberAndRoundsHalfUp) {
  const ParseCase cases[] = {
      {"1500", 150'000},
      {"12.5", 1250},
      {"1.005", 100},  // the product is just under 100.5 in floating point
      {"0.005", 1},
      {"-0.005", 0},   // -0.5 paise: a half rounds towards +∞
      {"9.995", 999},
      {"1.115", 112},
      {"-2.675", -267},
      {"1e3", 100'000},
      {"1E-2", 1},
      {"2.5e+1", 2500},
      {"12abc", 1200},
      {"1,500", 100},
      {"  \t7", 700},
      {"\u00a0\u20037", 700},
      {"+3", 300},
      {"-1.5", -150},
      {".5", 50},
      {"5.", 500},
      {"1e", 100},
      {"1e+", 100},
      {"3.e2", 30'000},
      {"1.5.5", 150},
      {"1e400", kMaxTypedPaise},
      {"-1e400", -kMaxTypedPaise},
      {"1e-400", 0},
      {"99999999999999999999", kMaxTypedPaise},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseRupees(c.typed), c.paise) << "typed \"" << c.typed << "\"";
  }
}

// Words such as "inf" and "nan", which the C library's number parser accepts, must count as no
// number. A leading rupee sign is not skipped either.
TEST(ParseRupeesTest, TextWithoutALeadingDecimalNumberIsZero) {
  for (const char* typed : {"", "   ", "abc", ".", "-", "+", "-.", "e3", "inf", "-inf", "nan", "infinity", "₹100",
                            "--1", "+-1"}) {
    EXPECT_EQ(parseRupees(typed), 0) << "typed \"" << typed << "\"";
  }
}

TEST(ParseRupeesTest, HexadecimalIsReadOnlyUpToTheLeadingZero) {
  EXPECT_EQ(parseRupees("0x1p3"), 0);
  EXPECT_EQ(parseRupees("7x10"), 700);
}

}  // namespace
}  // namespace ondaro
