// The master side of control messages (MyServer): every computer of the group,
// the master's own included, keeps one "Server" connection to it, and it passes
// each client's messages on to one named computer or to all.
//
// Clients are outside input. Each connection is bound to the PcID it joined
// with; a relayed message must not speak for another computer, and only the
// master announces "PcStatus_Offline". Each client's lines are relayed on its
// receiving thread, so one sender's order is kept, into per-client bounded
// queues, so one client that stops reading holds up no one else.
//
// Thread-safe. Lock guards the client lists and is never held while a socket
// is written or a connection object is destroyed.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "net/msg/msg_change.h"
#include "net/route/rev_client_msg_thread.h"
#include "net/route/server_limits.h"
#include "platform/tcp_socket.h"

namespace hw {

class TMyServer : public TMyMsgChange, private TClientConnEvents {
 public:
  static constexpr int kHandleThreadCount = 10;
  using TClientJoinedEvent = std::function<void(const std::string& pc_id)>;

  explicit TMyServer(TServerLimits limits = {});
  // Stops the handler threads, then ends every client connection.
  ~TMyServer() override;

  // A "Server" connection from the listener, past its handshake: posts a
  // TAcceptClientSocket. The second form names the peer's address instead of
  // asking the socket (for a caller that knows it better).
  void AcceptSocket(platform::TcpSocket socket);
  void AcceptSocket(platform::TcpSocket socket, std::string peer_address);

  // Posts a TRestartServer: every client connection is closed.
  void RestartServer();

  // The PcIDs of the joined clients, sorted.
  std::vector<std::string> getClientPcIDs() const;

  // Called with the PcID of every client that joined (e.g. to send it what the
  // registry knows of offline computers). Runs on that client's receiving
  // thread; it must return soon.
  void SetClientJoined(TClientJoinedEvent event);

  // The work of the server's commands, run on its handler threads.
  void AcceptClient(platform::TcpSocket socket, std::string peer_address, std::uint64_t conn_id);
  void ClientLost(const std::string& pc_id, std::uint64_t conn_id);
  void ClearClients();

  // Passes a complete message line on to one client, or to every client; lines
  // that could not travel as one line are dropped. These trust their caller:
  // lines from clients go through the relay checks first.
  void SendToPc(const std::string& pc_id, const std::string& line);
  void SendToAll(const std::string& line);

 private:
  using ClientPtr = std::unique_ptr<TRevClientMsgThread>;

  bool ClientJoined(TRevClientMsgThread& conn) override;
  void ClientLine(TRevClientMsgThread& conn, std::string_view line) override;
  void ClientEnded(TRevClientMsgThread& conn) override;
  // Under Lock.
  void QueueToAll(const TBoundedLineQueue::Line& line);

  const TServerLimits limits_;
  mutable std::mutex Lock;
  std::map<std::string, ClientPtr> RevClientMsgThreadHash;  // joined clients by PcID
  std::map<std::uint64_t, ClientPtr> JoiningClientList;     // not yet named, by connection
  std::atomic<std::uint64_t> next_conn_id_{1};
  bool stopping_ = false;

  std::mutex event_lock_;
  TClientJoinedEvent client_joined_;
};

inline TMyServer* MyServer = nullptr;

}  // namespace hw
