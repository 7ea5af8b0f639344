/*
 * Turns second counts into clock texts after clamping them to one day, and compares file times
 * with a five-second tolerance.
 */
#include "core/util/time_text.h"

#include <algorithm>
#include <chrono>

namespace hw::MyTime {
namespace {

std::string TwoDigits(std::int64_t value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

// Negative counts become 0 and anything past 86399 becomes 86399, so the hours never pass 23.
std::int64_t Clamped(std::int64_t seconds) {
  return std::clamp<std::int64_t>(seconds, 0, getMaxTime());
}

}  // namespace

std::int64_t getMaxTime() {
  return 86399;
}

std::string getMyTimeStr(std::int64_t seconds) {
  const std::int64_t value = Clamped(seconds);
  // For 3725 seconds: 3725/3600 = 1, 3725/60%60 = 2 and 3725%60 = 5, giving 01:02:05.
  return TwoDigits(value / 3600) + ":" + TwoDigits(value / 60 % 60) + ":" + TwoDigits(value % 60);
}

std::string getMyMinTimeStr(std::int64_t seconds) {
  const std::int64_t value = Clamped(seconds);
  return TwoDigits(value / 60 % 60) + ":" + TwoDigits(value % 60);
}

}  // namespace hw::MyTime

namespace hw::MyDatetime {

bool Equals(DateTime t1, DateTime t2) {
  const auto difference = t1 > t2 ? t1 - t2 : t2 - t1;
  // Times exactly 5 seconds apart count as different.
  return difference < std::chrono::seconds{5};
}

int Compare(DateTime t1, DateTime t2) {
  return t1 < t2 ? -1 : (t1 > t2 ? 1 : 0);
}

}  // namespace hw::MyDatetime
