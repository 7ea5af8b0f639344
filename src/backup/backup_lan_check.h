// Whether a peer's address lies on this computer's own subnet, judged by the
// netmask of the adapter that holds this computer's LAN address. An address
// that is missing or malformed, on either side, is never on the LAN: a check
// that keeps files at home must fail closed. Thread-safe (no state).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backup_ipv4_subnets.h"

namespace hw::BackupLanCheck {

// A dotted IPv4 text in host byte order.
std::optional<std::uint32_t> ParseIPv4(const std::string& text);

// The netmask of `own_ip`'s subnet: the adapter holding exactly that address,
// else the first whose subnet contains it; none when no adapter does.
std::optional<std::uint32_t> OwnNetmask(std::uint32_t own_ip, const std::vector<platform::BackupIPv4Subnet>& adapters);

bool IsSameSubnet(const std::string& peer_ip, const std::string& own_ip,
                  const std::vector<platform::BackupIPv4Subnet>& adapters);

}  // namespace hw::BackupLanCheck
