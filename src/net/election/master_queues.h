// The two queues of the election: MyMasterConn runs the outgoing exchanges
// (pings, reach checks, "BeMaster", the LAN broadcast), MyMasterAccept the
// incoming "SearchServer" connections and received broadcasts. Ten threads
// each, so a slow peer never holds up the others. Thread-safe.
#pragma once

#include <string>

#include "core/change_queue/change_base.h"
#include "platform/tcp_socket.h"

namespace hw {

class TMyMasterConn : public TMyChangeInfo {
 public:
  TMyMasterConn() : TMyChangeInfo(10) {}
};

class TMyMasterAccept : public TMyChangeInfo {
 public:
  TMyMasterAccept() : TMyChangeInfo(10) {}
  // A "SearchServer" connection from the listener.
  void AcceptSocket(platform::TcpSocket socket);
  // A received LAN broadcast and the address it came from; defined with LAN
  // discovery (net/lan), so only its users link it.
  void RevBroadcastStr(const std::string& text, const std::string& source_ip);
};

inline TMyMasterConn* MyMasterConn = nullptr;
inline TMyMasterAccept* MyMasterAccept = nullptr;

}  // namespace hw
