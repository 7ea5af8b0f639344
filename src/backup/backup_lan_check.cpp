/*
 * Parses dotted IPv4 text into an integer and compares the peer's and this computer's addresses
 * under the netmask of the adapter that matches this computer's address.
 */
#include "backup/backup_lan_check.h"

#include "core/util/net_identity.h"

namespace hw::BackupLanCheck {

std::optional<std::uint32_t> ParseIPv4(const std::string& text) {
  if (!MyParseHost::IsIpStr(text)) return std::nullopt;
  std::uint32_t value = 0;
  std::uint32_t part = 0;
  for (const char c : text) {
    if (c == '.') {
      value = (value << 8) | part;
      part = 0;
    } else {
      part = part * 10 + static_cast<std::uint32_t>(c - '0');
    }
  }
  return (value << 8) | part;
}

std::optional<std::uint32_t> OwnNetmask(std::uint32_t own_ip, const std::vector<platform::BackupIPv4Subnet>& adapters) {
  for (const platform::BackupIPv4Subnet& adapter : adapters) {
    // An exact match comes first, so an adapter whose subnet merely contains the address cannot
    // win over the adapter that holds it.
    if (adapter.address == own_ip) return adapter.netmask;
  }
  for (const platform::BackupIPv4Subnet& adapter : adapters) {
    if ((adapter.address & adapter.netmask) == (own_ip & adapter.netmask)) return adapter.netmask;
  }
  return std::nullopt;
}

bool IsSameSubnet(const std::string& peer_ip, const std::string& own_ip,
                  const std::vector<platform::BackupIPv4Subnet>& adapters) {
  const auto peer = ParseIPv4(peer_ip);
  const auto own = ParseIPv4(own_ip);
  // A parsed address of 0 on either side counts as missing.
  if (!peer || !own || *peer == 0 || *own == 0) return false;
  const auto netmask = OwnNetmask(*own, adapters);
  // With no matching adapter the peer is not on the LAN.
  return netmask && (*peer & *netmask) == (*own & *netmask);
}

}  // namespace hw::BackupLanCheck
