// The client side of control messages (MyClient), on every computer: one
// "Server" connection to the master, a sending thread that writes queued lines
// to it in order, a receiving thread that hands received lines to this queue's
// factories (5 handler threads run the messages), and the heartbeat that sends
// this computer's reports to all every minute.
//
// Thread-safe. The connection is shared by the receiving and sending threads
// (one reads, one writes: a TcpSocket's reads and writes share no state); a
// restart or shutdown only shuts it down, waking both, and the descriptor is
// closed when the last of them lets go. Callbacks run with no lock held.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "net/msg/msg_base.h"
#include "net/msg/msg_change.h"
#include "net/route/bounded_line_queue.h"
#include "net/route/client_heart_beat_thread.h"
#include "net/route/client_options.h"
#include "platform/tcp_socket.h"

namespace hw {

class TMyClient : public TMyMsgChange {
 public:
  static constexpr int kHandleThreadCount = 5;
  using TResetMasterEvent = std::function<void()>;
  // The envelope lines the heartbeat sends to all, in order (online time, and
  // the other reports when they changed).
  using THeartBeatReports = std::function<std::vector<std::string>()>;
  using TRevLineEvent = std::function<void(std::string_view line)>;

  explicit TMyClient(TClientOptions options = {});
  // Stops the handler threads, the heartbeat, and the sending and receiving threads.
  ~TMyClient() override;

  // Opens a "Server" connection to the master, names this computer by its
  // PcID and starts receiving. False when the master cannot be reached.
  bool JoinMaster(const std::string& ip, const std::string& port, const std::string& own_pc_id);

  // Queue a message for one computer or for all (this one included), through
  // the master. False when the line cannot be queued; like every network
  // send, a true result does not mean it arrived.
  bool SendMsgToPc(const std::string& pc_id, const TMsgBase& message);
  bool SendMsgToAll(const TMsgBase& message);
  bool SendMsgToAll(const std::string& line);
  // Queues a line as it is for the master.
  bool AddSendMsgStr(std::string line);

  // Marks the connection usable and wakes the receiving thread.
  void RunRevMsg();
  // Lets go of the master: the connection is shut down and unsent lines dropped.
  void ClientRestart();
  // The master connection ended: ends searches (the lost hook) and, once per
  // connection, asks for a network restart through the reset-master event.
  void ServerLostConn();
  bool IsConnServer() const { return IsConnServer_; }

  void StartHeartBeat();
  void StopHeartBeat();
  // Beats at once, e.g. after this computer's reports changed.
  void UpgradeCloudInfo();

  void SetResetMaster(TResetMasterEvent event);
  // Run by ServerLostConn before the restart, e.g. to end running searches.
  void SetServerLostHook(std::function<void()> hook);
  void SetHeartBeatReports(THeartBeatReports reports);
  // Sees every received line before it is dispatched (diagnostics, tests).
  // Runs on the receiving thread.
  void SetRevLineEvent(TRevLineEvent event);

 private:
  struct TServerConn {
    explicit TServerConn(platform::TcpSocket socket) : TcpSocket(std::move(socket)) {}
    platform::TcpSocket TcpSocket;
  };
  using ConnPtr = std::shared_ptr<TServerConn>;

  void RevServerMsgLoop();
  void SendServerMsgLoop();
  void HeartBeat();
  ConnPtr CurrentConn();

  const TClientOptions options_;
  std::atomic<bool> IsConnServer_{false};
  std::atomic<bool> stop_{false};

  std::mutex ConnLock;
  std::condition_variable conn_changed_;
  ConnPtr conn_;

  TBoundedLineQueue SendMsgList;

  std::mutex event_lock_;
  TResetMasterEvent FResetMaster;
  std::function<void()> server_lost_hook_;
  THeartBeatReports heart_beat_reports_;
  TRevLineEvent rev_line_event_;

  std::thread RevServerMsgThread;
  std::thread SendServerMsgThread;
  std::unique_ptr<TClientHeartBeatThread> ClientHeartBeatThread;
};

inline TMyClient* MyClient = nullptr;

}  // namespace hw
