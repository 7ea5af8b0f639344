/*
 * Pins the texts the view shows for sizes, speeds, percentages and durations, and how size and
 * percentage texts are read back into numbers for sorting. Table cases are checked one by one,
 * with the input streamed into the failure message so a bad row names itself. The DatetimeCompare
 * case checks that equality of file times has a tolerance while ordering is exact.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/util/percentage_text.h"
#include "core/util/size_text.h"
#include "core/util/time_text.h"

namespace hw {
namespace {

// 1024 cubed bytes, the point above which sizes switch to GB.
constexpr std::int64_t kGiB = 1073741824;

TEST(SizeText, ChoosesUnitStrictlyAboveAndTruncatesToThreeDigits) {
  const struct {
    std::int64_t size;
    const char* text;
  } cases[] = {
      {0, "0 B"},
      {1, "1 B"},
      {1024, "1024 B"},
      {1025, "1 KB"},
      {1536, "1.5 KB"},
      {10239, "9.99 KB"},  // truncated, not rounded up to 10
      {12345, "12 KB"},
      {102399, "99.9 KB"},
      {1048576, "1024 KB"},
      {1234567, "1.17 MB"},
      {123456789, "117 MB"},
      {kGiB, "1024 MB"},
      {kGiB + 1, "1 GB"},
      {1500 * kGiB, "1500 GB"},
      {1024 + 52, "1.05 KB"},  // a kept zero between point and digit
      {std::numeric_limits<std::int64_t>::max(), "8589934591 GB"},
      {-5, "-5 B"},
  };
  for (const auto& c : cases) EXPECT_EQ(MySize::getFileSizeStr(c.size), c.text) << c.size;
}

// Parsing multiplies the number by its unit and drops the fraction: 9.99 KB gives 9.99 * 1024 =
// 10229.76, so 10229, and 1.17 MB gives 1226833. A comma works as the decimal mark and a trailing
// speed suffix is ignored. Text with no readable number and unit, or a number too large to hold,
// reads as 0.
TEST(SizeText, ReadsTextsBackForSorting) {
  const struct {
    const char* text;
    std::int64_t size;
  } cases[] = {
      {"1024 B", 1024},      {"1.5 KB", 1536},         {"1,5 KB", 1536},  {"9.99 KB", 10229},
      {"1.17 MB", 1226833},  {"2 GB", 2147483648},     {"1.5 MB / S", 1572864},
      {"12", 0},             {"abc KB", 0},            {"x B", 0},        {"", 0},
      {"1e300 GB", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(MySize::getFileSize(c.text), c.size) << c.text;
}

// Display truncates, so reading a shown text back loses precision; this checks that the loss never
// reorders neighbouring sizes. compareSize is also checked at the extremes, where a plain
// difference of max and -1 would not fit in 64 bits.
TEST(SizeText, SortingKeepsTheOrderOfTheSizesShown) {
  const std::int64_t sizes[] = {0, 1000, 1024, 1025, 1536, 10239, 1048576, 1234567, kGiB + 1, 1500 * kGiB};
  for (std::size_t i = 1; i < std::size(sizes); ++i) {
    EXPECT_LE(MySize::getFileSize(MySize::getFileSizeStr(sizes[i - 1])),
              MySize::getFileSize(MySize::getFileSizeStr(sizes[i])))
        << sizes[i];
  }
  EXPECT_EQ(MySize::compareSize(1, 2), -1);
  EXPECT_EQ(MySize::compareSize(2, 2), 0);
  EXPECT_EQ(MySize::compareSize(std::numeric_limits<std::int64_t>::max(), -1), 1);
}

TEST(SizeText, SpeedAddsPerSecond) {
  EXPECT_EQ(MySize::getSpeedStr(1572864), "1.5 MB / S");
}

// A total of zero or below counts as finished, so 100. Results truncate, so 2 of 3 gives 66.
// Strings clamp to 0 to 100. Reading back needs the " %" suffix and otherwise gives 0.
// getCompareStr joins both size texts with a slash.
TEST(PercentageText, ComputesClampsAndReadsBack) {
  EXPECT_EQ(MyPercentage::getPercent(0, 0), 100);
  EXPECT_EQ(MyPercentage::getPercent(5, -1), 100);
  EXPECT_EQ(MyPercentage::getPercent(1, 3), 33);
  EXPECT_EQ(MyPercentage::getPercent(2, 3), 66);  // truncated
  // done * 100 would overflow 64 bits here.
  EXPECT_EQ(MyPercentage::getPercent(std::numeric_limits<std::int64_t>::max() / 2,
                                     std::numeric_limits<std::int64_t>::max()),
            49);

  EXPECT_EQ(MyPercentage::getPercentageStr(25), "25 %");
  EXPECT_EQ(MyPercentage::getPercentageStr(150), "100 %");
  EXPECT_EQ(MyPercentage::getPercentageStr(-3), "0 %");
  EXPECT_EQ(MyPercentage::getPercentageStr(1, 4), "25 %");

  EXPECT_EQ(MyPercentage::getStrToPercentage("25 %"), 25);
  EXPECT_EQ(MyPercentage::getStrToPercentage("25"), 0);
  EXPECT_EQ(MyPercentage::getStrToPercentage("x %"), 0);

  EXPECT_EQ(MyPercentage::getCompareStr(1536, 3072), "1.5 KB/3 KB");
}

// Negative input clamps to zero, and anything above getMaxTime, which is 86399 (one second short
// of a day), clamps to it. The short form keeps only the minutes and seconds of the clamped value,
// so 3725 = 1 h 2 min 5 s shows as 02:05 and loses the hour.
TEST(TimeText, FormatsClampedDurations) {
  const struct {
    std::int64_t seconds;
    const char* full;
    const char* minutes;
  } cases[] = {
      {-5, "00:00:00", "00:00"},
      {0, "00:00:00", "00:00"},
      {59, "00:00:59", "00:59"},
      {3725, "01:02:05", "02:05"},
      {86399, "23:59:59", "59:59"},
      {100000, "23:59:59", "59:59"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MyTime::getMyTimeStr(c.seconds), c.full) << c.seconds;
    EXPECT_EQ(MyTime::getMyMinTimeStr(c.seconds), c.minutes) << c.seconds;
  }
  EXPECT_EQ(MyTime::getMaxTime(), 86399);
}

// Equals treats times less than five seconds apart as equal in either order, and exactly five as
// different. Compare has no tolerance, so one second is already enough to order two times.
TEST(DatetimeCompare, FileTimesWithinFiveSecondsAreEqual) {
  const DateTime base = NowUtc();
  using std::chrono::seconds;
  EXPECT_TRUE(MyDatetime::Equals(base, base + seconds{4}));
  EXPECT_TRUE(MyDatetime::Equals(base + seconds{4}, base));
  EXPECT_FALSE(MyDatetime::Equals(base, base + seconds{5}));
  EXPECT_FALSE(MyDatetime::Equals(base - seconds{5}, base));

  EXPECT_EQ(MyDatetime::Compare(base, base + seconds{1}), -1);
  EXPECT_EQ(MyDatetime::Compare(base, base), 0);
  EXPECT_EQ(MyDatetime::Compare(base + seconds{1}, base), 1);
}

}  // namespace
}  // namespace hw
