/*
 * Reads the adapter list through getifaddrs on each call to give the IPv4 addresses as text and a
 * first hardware address, and also returns the host name. ReadAdapters returns null when the list
 * cannot be read, and each loop then runs over no entries.
 */
#include "platform/network_info.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace hw::platform {
namespace {

struct IfAddrsFree {
  void operator()(ifaddrs* list) const { ::freeifaddrs(list); }
};
using IfAddrsList = std::unique_ptr<ifaddrs, IfAddrsFree>;

IfAddrsList ReadAdapters() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return nullptr;
  return IfAddrsList(list);
}

}  // namespace

std::vector<std::string> ListIPv4Addresses() {
  std::vector<std::string> addresses;
  const auto list = ReadAdapters();
  for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    if ((entry->ifa_flags & IFF_UP) == 0) continue;
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    const std::uint32_t host_order = ntohl(ipv4->sin_addr.s_addr);
    if (host_order == 0 || (host_order >> 24) == 127) continue;
    char text[INET_ADDRSTRLEN] = {};
    if (::inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text) != nullptr) {
      addresses.emplace_back(text);
    }
  }
  return addresses;
}

std::string FirstAdapterMac() {
  const auto list = ReadAdapters();
  for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET) continue;
    if ((entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
    // Only six-byte (Ethernet-style) addresses make the 12-digit identity.
    if (link->sll_halen != 6) continue;
    bool all_zero = true;
    for (int i = 0; i < 6; ++i) all_zero = all_zero && link->sll_addr[i] == 0;
    if (all_zero) continue;
    char text[13] = {};
    // Produces uppercase hex with no separators; for example, bytes 00 1A 2B 3C 4D 5E give
    // "001A2B3C4D5E". The 13-character buffer holds the twelve digits and the terminator.
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X", link->sll_addr[0],
                  link->sll_addr[1], link->sll_addr[2], link->sll_addr[3], link->sll_addr[4],
                  link->sll_addr[5]);
    return text;
  }
  // Empty when the list cannot be read or no non-loopback adapter has a six-byte address that is
  // not all zero.
  return {};
}

std::string HostName() {
  char name[256] = {};
  // Passing one byte less than the buffer size leaves a final zero, so the name stays terminated
  // even if gethostname truncates it.
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

}  // namespace hw::platform
