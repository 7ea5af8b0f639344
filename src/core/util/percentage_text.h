// Percentage texts of the views ("25 %", "1.5 KB/3 KB"). Thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hw::MyPercentage {

// done * 100 / total, truncated; 100 when total <= 0 (nothing left to do).
std::int64_t getPercent(std::int64_t done, std::int64_t total);

// Clamped to 0..100: "25 %".
std::string getPercentageStr(std::int64_t percentage);
std::string getPercentageStr(std::int64_t done, std::int64_t total);

// The integer before " %"; 0 if there is none.
std::int64_t getStrToPercentage(std::string_view text);

// Size texts of both parts: "1.5 KB/3 KB".
std::string getCompareStr(std::int64_t done, std::int64_t total);

}  // namespace hw::MyPercentage
