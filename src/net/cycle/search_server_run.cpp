#include "net/cycle/search_server_run.h"

#include "core/util/app_paths.h"
#include "core/util/net_identity.h"
#include "net/cycle/restart_countdown.h"
#include "net/election/conn_send_msgs.h"
#include "net/election/master_queues.h"
#include "net/election/master_thread_state.h"
#include "net/identity/group_secret.h"
#include "net/identity/pc_info.h"
#include "net/msg/msgs_search_server.h"
#include "net/tcp/my_socket_util.h"
#include "net/tcp/my_tcp_conn.h"
#include "platform/resolve.h"

namespace hw {

void TSearchServerRun::PingSelf() {
  const TPcInfoValues self = PcInfo->get();
  MyMasterConn->AddChange(std::make_unique<TLanConnSendPingMsg>(self.PcID, self.LanIp, self.LanPort));
}

void TLanSearchServer::Update() {
  // The broadcast reaches this computer too, which is how it pings itself;
  // the datagram endpoint joins here with the rest of LAN discovery.
  PingSelf();
  MasterThreadState->SetWaitPingTime(5);
}

void TStandSearchServer::Update() {
  // The group web service client joins here; until then this mode works alone.
  WriteLog("The group web service is not available in this build; account " + mode_.AccountName +
           " works alone until it is.");
  PingSelf();
  MasterThreadState->SetWaitPingTime(2);
  countdown_.RunRestart();
}

void TAdvanceSearchServer::Update() {
  PingSelf();
  if (Join()) {
    MasterThreadState->SetWaitPingTime(60);
  } else {
    MasterThreadState->SetWaitPingTime(2);
    countdown_.RunRestart();
  }
}

bool TAdvanceSearchServer::Join() {
  std::string ip = mode_.InternetName;
  if (!MyParseHost::IsIpStr(ip)) {
    const auto resolved = platform::ResolveIPv4(mode_.InternetName);
    if (!resolved) {
      WriteLog("Can not parse \"" + mode_.InternetName + "\" to ip address.");
      return false;
    }
    ip = *resolved;
  }
  TMyTcpConn conn;
  conn.SetConnSocket(ip, mode_.Port);
  conn.SetConnType("SearchServer");
  conn.SetGroupSecret(NetGroupSecret);
  if (!conn.Conn()) return false;
  TcpSocket = conn.TakeSocket();
  if (!TcpSocket || MySocketUtil::RevData(*TcpSocket).empty()) return false;
  if (MySocketUtil::SendString(*TcpSocket, "Advance") == 0) return false;

  const TPcInfoValues self = PcInfo->get();
  TInternetPcInfoMsg info;
  info.iPcID = self.PcID;
  info.iIp = self.LanIp;
  info.iPort = self.LanPort;
  info.iPcName = self.PcName;
  info.iInternetIp = self.InternetIp;
  info.iInternetPort = self.InternetPort;
  return MySocketUtil::SendString(*TcpSocket, info.getMsgStr()) > 0;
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
