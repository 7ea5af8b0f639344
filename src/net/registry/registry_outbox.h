// What the registry's message handling sends out, implemented by the network
// layer: lines to one computer or to all through the master, and reach checks
// to a computer's addresses. Implementations must be thread-safe: message
// handlers call them from several threads at once.
#pragma once

#include <string>

namespace hw {

// The addresses a computer reported; a reach check tries the LAN address when
// it is on this computer's LAN, then the public one.
struct TNetPcReachTarget {
  std::string PcID;
  std::string LanIp;
  std::string LanPort;
  std::string InternetIp;
  std::string InternetPort;

  bool operator==(const TNetPcReachTarget&) const = default;
};

class RegistryOutbox {
 public:
  virtual ~RegistryOutbox() = default;

  // `line` is a complete envelope line.
  virtual void SendToPc(const std::string& pc_id, const std::string& line) = 0;
  virtual void SendToAll(const std::string& line) = 0;
  virtual void CheckReach(const TNetPcReachTarget& target) = 0;
  // Whether this computer is the master of its group now.
  virtual bool IsMaster() const = 0;
};

}  // namespace hw
