/*
 * Holds the self-ping shared by every discovery kind and the factory that picks a kind by network
 * mode. Standard and Advance get their own kind, and any other mode falls back to the LAN
 * broadcast.
 */
#include "net/cycle/search_server_run.h"

#include "net/election/conn_send_msgs.h"
#include "net/election/master_queues.h"
#include "net/identity/pc_info.h"

namespace hw {

void TSearchServerRun::PingSelf() {
  const TPcInfoValues self = PcInfo->get();
  MyMasterConn->AddChange(std::make_unique<TLanConnSendPingMsg>(self.PcID, self.LanIp, self.LanPort));
}

std::unique_ptr<TSearchServerRun> MakeSearchServerRun(const TNetworkModeInfo& mode, TRestartNetworkThread& countdown) {
  if (const auto* standard = std::get_if<TStandardNetworkMode>(&mode)) {
    return std::make_unique<TStandSearchServer>(countdown, *standard);
  }
  if (const auto* advance = std::get_if<TAdvanceNetworkMode>(&mode)) {
    return std::make_unique<TAdvanceSearchServer>(countdown, *advance);
  }
  return std::make_unique<TLanSearchServer>(countdown);
}

}  // namespace hw
