#include "net/lan/lan_broadcast_changes.h"

#include <memory>

#include "core/settings/settings_singletons.h"
#include "net/election/conn_send_msgs.h"
#include "net/election/master_queues.h"
#include "net/election/registry_posts.h"
#include "net/identity/pc_info.h"
#include "net/lan/broadcast_endpoint.h"
#include "net/lan/lan_broadcast_text.h"

namespace hw {
namespace {

// Datagrams are cheap to send; past this many waiting, more are dropped
// rather than letting a flood grow the queue without end.
constexpr std::size_t kMaxWaitingBroadcasts = 1000;

std::string OwnCloudIDNumMD5() {
  return CloudSafeSettingInfo != nullptr ? CloudSafeSettingInfo->getCloudIDNumMD5() : std::string();
}

void PingLan(const std::string& pc_id, const std::string& ip, const std::string& port) {
  if (MyMasterConn != nullptr) MyMasterConn->AddChange(std::make_unique<TLanConnSendPingMsg>(pc_id, ip, port));
}

}  // namespace

// Declared with the election queues; lives here with the rest of LAN discovery.
void TMyMasterAccept::RevBroadcastStr(const std::string& text, const std::string& source_ip) {
  if (text.size() > kMaxLanBroadcastText || getChangeCount() >= kMaxWaitingBroadcasts) return;
  AddChange(std::make_unique<TRevLanBroadcast>(text, source_ip));
}

void TSendLanBroadcast::Update() {
  const TPcInfoValues self = PcInfo->get();
  TLanBroadcastMsg content;
  content.iPcID = self.PcID;
  content.iIp = self.LanIp;
  content.iPort = self.LanPort;
  content.iPcName = self.PcName;
  content.iCloudIDNumMD5 = OwnCloudIDNumMD5();
  // A computer learns of itself from its own broadcast; one that could not go
  // out would leave it waiting for a master that never comes.
  if (frmBroadcast == nullptr || !frmBroadcast->SendMsg(MakeLanBroadcastText(content))) {
    PingLan(self.PcID, self.LanIp, self.LanPort);
  }
}

void TRevLanBroadcast::Update() {
  const auto peer = ReadLanBroadcast(Text, SourceIp, OwnCloudIDNumMD5());
  if (!peer) return;
  ElectionRegistry::PeerAdded(peer->PcID, peer->PcName);
  PingLan(peer->PcID, peer->Ip, peer->Port);
}

}  // namespace hw
