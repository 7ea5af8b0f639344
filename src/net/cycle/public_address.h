// The public address of this computer, looked up at the start of each network
// cycle: from the home router when it maps ports, else from the group web
// service's public-address page. The result goes to PcInfo. Runs on the
// network cycle's thread.
#pragma once

namespace hw {

void FindInternetSocket();

}  // namespace hw
