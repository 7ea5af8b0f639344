// The backup-priority words a user gives each computer, and their ranks for
// destination choice. Thread-safe (no state).
#pragma once

#include <string>
#include <string_view>

namespace hw {

namespace BackupPriorityWord {
inline constexpr std::string_view Alway = "Alway";
inline constexpr std::string_view High = "High";
inline constexpr std::string_view Normal = "Normal";
inline constexpr std::string_view Low = "Low";
inline constexpr std::string_view Nerver = "Nerver";
}  // namespace BackupPriorityWord

namespace BackupPriorityUtil {

// "Alway" 4, "High" 3, "Normal" 2, "Low" 1; any other word ranks 0 like "Nerver".
int getPriorityInt(std::string_view priority);

// One of the five words exactly.
bool IsPriorityWord(std::string_view priority);

}  // namespace BackupPriorityUtil

}  // namespace hw
