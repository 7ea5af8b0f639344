// The master's own commands, run on its handler threads: take a newly accepted
// "Server" connection, act on a client connection that ended, and drop every
// client at the start of a network cycle. Commands; not thread-safe themselves.
#pragma once

#include <cstdint>
#include <string>

#include "core/change_queue/change_info.h"
#include "platform/tcp_socket.h"

namespace hw {

class TMyServer;

class TAcceptClientSocket : public TChangeInfo {
 public:
  TAcceptClientSocket(TMyServer& server, platform::TcpSocket socket, std::string peer_address,
                      std::uint64_t conn_id);
  void Update() override;

 private:
  TMyServer& server_;
  platform::TcpSocket TcpSocket;
  std::string peer_address_;
  std::uint64_t conn_id_;
};

// `PcID` is empty for a connection that never joined. Only the connection
// still current for its PcID counts as lost; a replaced one is just let go.
class TClientLostConn : public TChangeInfo {
 public:
  TClientLostConn(TMyServer& server, std::string pc_id, std::uint64_t conn_id);
  void Update() override;

 private:
  TMyServer& server_;
  std::string PcID;
  std::uint64_t conn_id_;
};

class TRestartServer : public TChangeInfo {
 public:
  explicit TRestartServer(TMyServer& server) : server_(server) {}
  void Update() override;

 private:
  TMyServer& server_;
};

}  // namespace hw
