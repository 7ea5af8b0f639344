/*
 * Converts between the program's whole-second UTC times and the day count that stored files and
 * peers use, counted from 1899-12-30. Input is clamped to the range files can hold.
 */
#include "core/util/date_time.h"

#include <cmath>
#include <cstdint>

namespace hw {
namespace {

using std::chrono::days;
using std::chrono::seconds;

constexpr std::int64_t kSecondsPerDay = 86400;

DateTime Origin() {
  return DateTime{std::chrono::sys_days{std::chrono::year{1899} / 12 / 30}};
}

// The range stored files can hold: 0001-01-01 to 9999-12-31 23:59:59.
constexpr double kMinDayCount = -693593.0;
constexpr double kMaxDayCount = 2958465.99999;

}  // namespace

double ToDayCount(DateTime time) {
  // Example: 1899-12-29 06:00 is -64800 s. Division truncates to day 0 with remainder -64800,
  // which the step below turns into day -1 and second 21600. The result is -1 - 0.25 = -1.25.
  const std::int64_t since = (time - Origin()).count();
  std::int64_t day = since / kSecondsPerDay;
  std::int64_t second_of_day = since % kSecondsPerDay;
  if (second_of_day < 0) {
    second_of_day += kSecondsPerDay;
    --day;
  }
  const double fraction = static_cast<double>(second_of_day) / kSecondsPerDay;
  return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

DateTime FromDayCount(double count) {
  if (!std::isfinite(count)) return Origin();
  if (count < kMinDayCount) count = kMinDayCount;
  if (count > kMaxDayCount) count = kMaxDayCount;
  // Truncation plus the absolute fraction undo the sign rule. For -1.25 this gives day -1 plus
  // 21600 s counted forward, which is 1899-12-29 06:00.
  const double whole = std::trunc(count);
  const double fraction = std::fabs(count - whole);
  auto second_of_day = static_cast<std::int64_t>(std::llround(fraction * kSecondsPerDay));
  const auto day = static_cast<std::int64_t>(whole);
  return Origin() + days{day} + seconds{second_of_day};
}

DateTime NowUtc() {
  // Floor, unlike truncation toward zero, keeps the result at or before the current instant.
  return std::chrono::floor<seconds>(std::chrono::system_clock::now());
}

}  // namespace hw
