// The computer's network adapters, read from the adapter list (never by
// resolving the host name). Thread-safe.
#pragma once

#include <string>
#include <vector>

namespace hw::platform {

// IPv4 addresses of all adapters that are up, as dotted texts, in adapter order;
// loopback (127.0.0.0/8) and 0.0.0.0 are skipped.
std::vector<std::string> ListIPv4Addresses();

// Physical address of the first adapter that has one (loopback and all-zero
// addresses skipped), as 12 upper-case hex digits; empty if there is none.
std::string FirstAdapterMac();

// The computer's host name; empty on failure.
std::string HostName();

}  // namespace hw::platform
