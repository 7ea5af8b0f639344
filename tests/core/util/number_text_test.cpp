/*
 * Checks the locale-independent number text helpers and the conversion between DateTime and a
 * fractional day count. FormatNumber and ParseNumber are held to a fixed decimal point, and
 * ParseInt to whole-text integers within int64 range. ToDayCount and FromDayCount must round-trip
 * exactly at whole seconds and clamp values outside the representable date range.
 */
#include "core/util/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "core/util/date_time.h"

namespace hw {
namespace {

// Non-finite values format as 0 and -0 loses its sign. 0.1 + 0.2 prints as 0.3 because the
// shortest general form is used rather than full precision.
TEST(FormatNumber, WritesShortestGeneralFormWithPoint) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},       {-0.0, "0"},        {1.5, "1.5"},           {1024.0, "1024"},
      {0.001, "0.001"}, {-2.25, "-2.25"},   {0.1 + 0.2, "0.3"},     {45123.5, "45123.5"},
      {1e20, "1e+20"},  {std::nan(""), "0"}, {std::numeric_limits<double>::infinity(), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.text;
}

TEST(FormatNumber, IgnoresTheLocale) {
  // A locale with a decimal comma, when the machine has one.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE locale here";
  EXPECT_EQ(FormatNumber(1.5), "1.5");
  EXPECT_EQ(ParseNumber("1.5"), 1.5);
  // Restores the C locale so later tests in the same process are not affected.
  std::setlocale(LC_ALL, "C");
}

TEST(ParseNumber, AcceptsPointOrCommaAndRejectsGarbage) {
  EXPECT_EQ(ParseNumber("1.5"), 1.5);
  EXPECT_EQ(ParseNumber("1,5"), 1.5);
  EXPECT_EQ(ParseNumber("-0.25"), -0.25);
  EXPECT_EQ(ParseNumber("+3"), 3.0);
  EXPECT_EQ(ParseNumber("2e3"), 2000.0);
  // Each of these must fail: leading or trailing spaces, thousands separators, more than one
  // separator, words such as inf or nan, exponents that overflow, hex, and a lone sign or comma.
  for (const char* bad : {"", " 1", "1 ", "1.5x", "1,000.5", "1.5,0", "1,2,3", "inf", "nan", "+-1", "++1", "1e999",
                          "0x10", ",", "-"}) {
    EXPECT_FALSE(ParseNumber(bad).has_value()) << bad;
  }
}

TEST(ParseInt, TakesTheWholeTextOnly) {
  EXPECT_EQ(ParseInt("0"), 0);
  EXPECT_EQ(ParseInt("-42"), -42);
  EXPECT_EQ(ParseInt("+42"), 42);
  EXPECT_EQ(ParseInt("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  // One past the int64 maximum must fail instead of wrapping around.
  for (const char* bad : {"", "+", "-", "1.0", "12a", " 1", "1 ", "+-1", "--1", "9223372036854775808", "0x1"}) {
    EXPECT_FALSE(ParseInt(bad).has_value()) << bad;
  }
}

DateTime At(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  using namespace std::chrono;
  return DateTime{sys_days{year{y} / month{m} / day{d}}} + hours{hh} + minutes{mm} + seconds{ss};
}

// Day 0 is midnight on 1899-12-30, and the time of day adds a fraction, so noon on 1900-01-01 is 2
// + 0.5. Before the origin the whole part counts back while the fraction still counts forward:
// 06:00 on 1899-12-29 is -2 + 0.75 = -1.25.
TEST(DayCount, MatchesKnownDatesBothWays) {
  const struct {
    DateTime time;
    double days;
  } cases[] = {
      {At(1899, 12, 30, 0, 0, 0), 0.0},
      {At(1900, 1, 1, 12, 0, 0), 2.5},
      {At(2012, 3, 15, 6, 0, 0), 40983.25},
      {At(1899, 12, 29, 6, 0, 0), -1.25},  // the fraction counts forward before the origin
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(ToDayCount(c.time), c.days) << c.days;
    EXPECT_EQ(FromDayCount(c.days), c.time) << c.days;
  }
}

TEST(DayCount, RoundTripsEverySecondOfADay) {
  const DateTime start = At(2024, 2, 29, 0, 0, 0);
  // Steps of 7 seconds keep the loop short while sampling the whole day, including a leap day.
  for (int second = 0; second < 86400; second += 7) {
    const DateTime time = start + std::chrono::seconds{second};
    ASSERT_EQ(FromDayCount(ToDayCount(time)), time) << second;
  }
}

// NaN maps to the origin, and values beyond either end clamp to the first and last whole second of
// years 1 and 9999.
TEST(DayCount, ClampsValuesNoFileCanHold) {
  EXPECT_EQ(FromDayCount(std::nan("")), At(1899, 12, 30, 0, 0, 0));
  EXPECT_EQ(FromDayCount(1e300), At(9999, 12, 31, 23, 59, 59));
  EXPECT_EQ(FromDayCount(-1e300), At(1, 1, 1, 0, 0, 0));
}

}  // namespace
}  // namespace hw
