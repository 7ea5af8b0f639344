/*
 * Formats reach flags and an address as display text.
 */
#include "net/registry/net_pc_texts.h"

namespace hw::NetPcText {

std::string getReachStr(bool is_reach, bool is_be_reach) {
  // Both flags are tested first, so true and true never yields "Reach".
  if (is_reach && is_be_reach) return "Both Reach";
  if (is_reach) return "Reach";
  if (is_be_reach) return "BeReach";
  return "UnReach";
}

std::string getLocationStr(const std::string& ip, const std::string& port) {
  if (ip.empty()) return {};
  if (port.empty()) return ip;
  return ip + " : " + port;
}

}  // namespace hw::NetPcText
