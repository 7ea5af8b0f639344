/*
 * Runs Advance-mode discovery. Each Update pings this computer, then tries to join the member at
 * the typed address, resolving a host name to IPv4 first. A join sends "Advance" and then this
 * computer's LAN and internet addresses, and sets a 60-second ping wait. A failed join sets 2
 * seconds and starts the restart countdown. The socket is kept in TcpSocket for as long as the
 * object lives.
 */
#include "net/cycle/search_server_run.h"

#include <chrono>
#include <thread>

#include "core/process/process_flags.h"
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

namespace {
constexpr int kJoinAttempts = 5;
}  // namespace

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
  // The member may be between two of its own cycles, with its port closed for a
  // moment: try a few times before giving up until the countdown.
  for (int attempt = 0; attempt < kJoinAttempts && !TcpSocket && !IsSocketStop; ++attempt) {
    // Between attempts, waits about one second in 100 ms steps so a stop ends the wait quickly.
    // The loop makes no attempt when a socket is already held.
    if (attempt > 0) {
      for (int step = 0; step < 10 && !IsSocketStop; ++step) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    TMyTcpConn conn;
    conn.SetConnSocket(ip, mode_.Port);
    conn.SetConnType("SearchServer");
    conn.SetGroupSecret(NetGroupSecret);
    if (conn.Conn()) TcpSocket = conn.TakeSocket();
  }
  // The member must send some data first; an empty read counts as a refused join.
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
