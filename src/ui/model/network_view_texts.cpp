/*
 * Builds the network views' display strings from the fixed texts.
 */
#include "ui/model/network_view_texts.h"

#include <algorithm>

#include "core/util/time_text.h"

namespace hw::NetworkViewText {

std::string getShowName(const std::string& pc_name, const std::string& pc_id, const std::string& my_pc_id) {
  // A non-empty ID is required, so an empty ID and an empty my_pc_id never match and never mark a
  // name.
  if (!pc_id.empty() && pc_id == my_pc_id) return pc_name + kMyComputerMark;
  return pc_name;
}

std::string getConnectingStr(int dots) {
  return kConnecting + std::string(static_cast<std::size_t>(std::clamp(dots, 0, 3)), '.');
}

std::string getConnRemainStr(long long seconds) {
  return "It will connect after " + MyTime::getMyMinTimeStr(std::max(0LL, seconds)) + " mins.";
}

}  // namespace hw::NetworkViewText
