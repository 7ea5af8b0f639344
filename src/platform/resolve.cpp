/*
 * Turns a host text into the first IPv4 address it names, as dotted text. ResolveIPv4 screens the
 * text, then calls FirstIPv4 twice: first with AI_NUMERICHOST, so a dotted address is parsed
 * without any lookup, then with no flags for a resolver lookup. FirstIPv4 holds the getaddrinfo
 * list in a unique_ptr, so every return frees it.
 */
#include "platform/resolve.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <memory>

namespace hw::platform {
namespace {

struct AddrInfoFree {
  void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};

std::optional<std::string> FirstIPv4(const std::string& host, int flags) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = flags;
  addrinfo* raw = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &raw) != 0 || raw == nullptr) return std::nullopt;
  const std::unique_ptr<addrinfo, AddrInfoFree> list(raw);
  for (const addrinfo* entry = list.get(); entry != nullptr; entry = entry->ai_next) {
    // Entries without an address are passed over; if no entry converts, the result is nullopt.
    if (entry->ai_family != AF_INET || entry->ai_addr == nullptr) continue;
    const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
    std::array<char, INET_ADDRSTRLEN> text{};
    if (::inet_ntop(AF_INET, &address->sin_addr, text.data(), text.size()) != nullptr) return std::string(text.data());
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ResolveIPv4(const std::string& host) {
  // Host names are at most 253 characters; anything longer or with a NUL is not one.
  if (host.empty() || host.size() > 253 || host.find('\0') != std::string::npos) return std::nullopt;
  if (auto numeric = FirstIPv4(host, AI_NUMERICHOST)) return numeric;
  return FirstIPv4(host, 0);
}

}  // namespace hw::platform
