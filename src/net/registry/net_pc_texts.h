// How a known computer's reachability and location are shown. Thread-safe (no state).
#pragma once

#include <string>

namespace hw::NetPcText {

// "Both Reach", "Reach" (only this computer reached it), "BeReach" (only it
// reached this computer) or "UnReach".
std::string getReachStr(bool is_reach, bool is_be_reach);

// Ip + " : " + Port; the Ip alone without a port; empty without an Ip.
std::string getLocationStr(const std::string& ip, const std::string& port);

}  // namespace hw::NetPcText
