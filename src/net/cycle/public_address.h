// The public address of this computer, looked up at the start of each network
// cycle: from the home router when it maps ports, else from the group web
// service's public-address page. The result goes to PcInfo. Runs on the
// network cycle's thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hw {

void FindInternetSocket();

// The address on the first line of the public-address page, when it is an
// IPv4 address (blanks around it ignored).
std::optional<std::string> ReadPublicIpPage(std::string_view page);

}  // namespace hw
