#include "net/cycle/search_server_run.h"

#include "core/util/app_paths.h"
#include "core/util/net_identity.h"
#include "net/cycle/restart_countdown.h"
#include "net/election/master_thread_state.h"
#include "net/identity/group_secret.h"
#include "net/identity/pc_info.h"
#include "net/msg/msgs_search_server.h"
#include "net/tcp/my_socket_util.h"
#include "net/tcp/my_tcp_conn.h"
#include "platform/resolve.h"

namespace hw {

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

}  // namespace hw
