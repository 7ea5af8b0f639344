// Host-name resolution to an IPv4 address. Thread-safe; blocks while the
// system resolver works.
#pragma once

#include <optional>
#include <string>

namespace hw::platform {

// The first IPv4 address of `host` as a dotted text; a dotted text resolves to
// itself without a lookup. nullopt if it cannot be resolved.
std::optional<std::string> ResolveIPv4(const std::string& host);

}  // namespace hw::platform
