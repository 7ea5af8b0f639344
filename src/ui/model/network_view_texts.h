// The fixed texts of the network views: this computer's mark, the status bar,
// the connection-problem panel and the cloud space totals. Thread-safe (no state).
#pragma once

#include <string>

namespace hw::NetworkViewText {

inline constexpr const char* kMyComputerMark = " (MyComputer)";

// The name as every network view shows it: this computer's own with the mark.
std::string getShowName(const std::string& pc_name, const std::string& pc_id, const std::string& my_pc_id);

inline constexpr const char* kNotConnected = "Not Connected";
inline constexpr const char* kConnecting = "Connecting";
inline constexpr const char* kConnected = "Connected";

// "Connecting" followed by `dots` dots (0..3).
std::string getConnectingStr(int dots);

// "It will connect after mm:ss mins."; time below 0 shows as 00:00.
std::string getConnRemainStr(long long seconds);

}  // namespace hw::NetworkViewText
