/*
 * Lists the address and netmask of each IPv4 adapter that is up by walking the getifaddrs list
 * once and converting both to host byte order. The unique_ptr with IfAddrsFree frees the list on
 * every path out of the function.
 */
#include "platform/backup_ipv4_subnets.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <memory>

namespace hw::platform {

namespace {

struct IfAddrsFree {
  void operator()(ifaddrs* list) const { ::freeifaddrs(list); }
};

}  // namespace

std::vector<BackupIPv4Subnet> ListBackupIPv4Subnets() {
  std::vector<BackupIPv4Subnet> subnets;
  ifaddrs* raw = nullptr;
  if (::getifaddrs(&raw) != 0) return subnets;
  const std::unique_ptr<ifaddrs, IfAddrsFree> list(raw);
  for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next) {
    // Entries without an address or a netmask are skipped before either is cast to sockaddr_in.
    if (entry->ifa_addr == nullptr || entry->ifa_netmask == nullptr) continue;
    if (entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & IFF_UP) == 0) continue;
    const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    const auto* netmask = reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask);
    subnets.push_back({ntohl(address->sin_addr.s_addr), ntohl(netmask->sin_addr.s_addr)});
  }
  return subnets;
}

}  // namespace hw::platform
