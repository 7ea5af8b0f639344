// Checks of the identities and addresses peers send before they are used.
#pragma once

#include <string>

namespace hw {

// A computer ID, and a dotted IPv4 address with a port 1..65535.
bool IsPeerIdentity(const std::string& pc_id);
bool IsPeerAddress(const std::string& ip, const std::string& port);

}  // namespace hw
