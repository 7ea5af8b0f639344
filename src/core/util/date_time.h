// Date-times of the whole program: UTC, whole seconds. The day count (days since
// 1899-12-30, fraction = time of day) exists only where files and peers need it.
// Thread-safe.
#pragma once

#include <chrono>

namespace hw {

using DateTime = std::chrono::sys_seconds;

// Days since 1899-12-30 00:00 UTC. Before that day the fraction still counts
// forward within the day (-1.25 is 1899-12-29 06:00), as stored files expect.
double ToDayCount(DateTime time);

// Inverse of ToDayCount, rounded to the nearest second. Values outside the years
// 0001..9999 are clamped to them; a non-finite value gives the day-count origin.
DateTime FromDayCount(double days);

DateTime NowUtc();

}  // namespace hw
