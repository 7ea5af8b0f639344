// One client's "Server" connection on the master: a receiving thread that
// reads the client's PcID and then its lines, and a writer thread that drains
// the client's own bounded send queue, so a client that stops reading holds up
// nobody else. What the lines mean is left to the owner (TClientConnEvents).
//
// Thread-safe. The object owns the socket; its destructor shuts the socket
// down, joins both threads and only then closes it. The owner must not destroy
// the object from inside one of its events. One thread reads the socket while
// the other writes it: a TcpSocket's reads and writes share no state.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

#include "net/route/bounded_line_queue.h"
#include "net/route/server_limits.h"
#include "platform/tcp_socket.h"

namespace hw {

class TRevClientMsgThread;

// What a client connection tells its owner; called on its receiving thread.
class TClientConnEvents {
 public:
  // The client named a well-formed PcID (ClientPcID is set); false refuses it.
  virtual bool ClientJoined(TRevClientMsgThread& conn) = 0;
  // One line received after the join.
  virtual void ClientLine(TRevClientMsgThread& conn, std::string_view line) = 0;
  // The connection ended by itself (not by the object's destruction), or the join failed.
  virtual void ClientEnded(TRevClientMsgThread& conn) = 0;

 protected:
  ~TClientConnEvents() = default;
};

class TRevClientMsgThread {
 public:
  TRevClientMsgThread(TClientConnEvents& events, platform::TcpSocket socket, std::string peer_address,
                      std::uint64_t conn_id, const TServerLimits& limits);
  TRevClientMsgThread(const TRevClientMsgThread&) = delete;
  TRevClientMsgThread& operator=(const TRevClientMsgThread&) = delete;
  ~TRevClientMsgThread();

  // Starts both threads; once.
  void Start();

  // Queues a line for the client. When the queue is full the client is too slow
  // to keep: the connection is dropped and false returned.
  bool AddSendMsgStr(TBoundedLineQueue::Line line);

  // Ends the connection; the receiving thread then reports ClientEnded.
  void Drop();

  std::uint64_t ConnId() const { return conn_id_; }
  const std::string& PeerAddress() const { return peer_address_; }
  // Empty until the client named itself; fixed before ClientJoined is called.
  const std::string& ClientPcID() const { return ClientPcID_; }

  // Not ended, and something arrived within the alive window before `now`.
  bool IsAlive(std::chrono::steady_clock::time_point now) const;

 private:
  void RevLoop();
  void SendLoop();
  void Touch();

  TClientConnEvents& events_;
  platform::TcpSocket TcpSocket;
  const std::string peer_address_;
  const std::uint64_t conn_id_;
  const TServerLimits limits_;
  std::string ClientPcID_;
  TBoundedLineQueue SendMsgList;
  std::atomic<bool> stop_{false};
  std::atomic<bool> ended_{false};
  std::atomic<std::chrono::steady_clock::rep> last_rev_;
  std::thread rev_thread_;
  std::thread send_thread_;
};

}  // namespace hw
