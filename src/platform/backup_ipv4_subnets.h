// The IPv4 address and netmask of every adapter that is up, loopback included,
// so network backup can tell whether a peer shares this computer's subnet.
// Thread-safe (reads the adapter list on each call).
#pragma once

#include <cstdint>
#include <vector>

namespace hw::platform {

struct BackupIPv4Subnet {
  std::uint32_t address = 0;  // host byte order
  std::uint32_t netmask = 0;  // host byte order
};

// In adapter order; empty when the list cannot be read.
std::vector<BackupIPv4Subnet> ListBackupIPv4Subnets();

}  // namespace hw::platform
