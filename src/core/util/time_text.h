// Duration texts of the views ("01:02:05") and the tolerant comparison of file
// times used everywhere. Thread-safe.
#pragma once

#include <cstdint>
#include <string>

#include "core/util/date_time.h"

namespace hw::MyTime {

// Longest duration a text can show: 23:59:59.
std::int64_t getMaxTime();

// hh:mm:ss of the seconds clamped to 0..getMaxTime().
std::string getMyTimeStr(std::int64_t seconds);

// mm:ss of the seconds clamped to 0..getMaxTime(); hours are dropped.
std::string getMyMinTimeStr(std::int64_t seconds);

}  // namespace hw::MyTime

namespace hw::MyDatetime {

// File times are equal when less than 5 seconds apart: file systems and copies
// round last-write times differently.
bool Equals(DateTime t1, DateTime t2);

// -1, 0 or 1, exact, for sorting.
int Compare(DateTime t1, DateTime t2);

}  // namespace hw::MyDatetime
