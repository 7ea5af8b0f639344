// The computer's listening port: an accepting thread (only while listening)
// queues accepted connections first-in first-out, and 10 handler threads, alive
// from construction to StopHandle, run the acceptor's handshake on each and
// route it by type. Thread-safe; the router's handlers and the group-secret
// source are called from several handler threads at once.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/tcp/accept_socket_handle.h"
#include "platform/tcp_socket.h"

namespace hw {

class TMyListener {
 public:
  static constexpr int kHandleThreadCount = 10;

  explicit TMyListener(TTcpAcceptRouter router, GroupSecretSource group_secret = {},
                       TTcpTimings timings = {});
  // StopListen, then StopHandle.
  ~TMyListener();
  TMyListener(const TMyListener&) = delete;
  TMyListener& operator=(const TMyListener&) = delete;

  // Listens on `BindAddress`:`Port` (port 0 picks a free one), replacing an
  // earlier listening socket. False when the port cannot be opened.
  bool StartListen(int Port, const std::string& BindAddress = "0.0.0.0");
  // Ends the accepting thread and closes the port; queued connections are still handled.
  void StopListen();
  // Ends the handler threads; connections still queued, and later ones, are closed.
  void StopHandle();

  // The port listened on; 0 when not listening.
  int ListenPort() const { return listen_port_; }

  void AddTcpAccept(platform::TcpSocket socket);

 private:
  // The oldest queued connection; waits while the queue is empty. nullopt once
  // the handlers are stopped.
  std::optional<platform::TcpSocket> getTcpAccept();
  void ListenLoop();
  void HandleLoop();

  TTcpAcceptContext context_;

  std::mutex DataLock;
  std::condition_variable accept_added_;
  std::deque<platform::TcpSocket> TcpAcceptList;
  bool handle_stopped_ = false;
  std::vector<std::thread> HandleListenThreadList;

  std::mutex listen_lock_;  // serialises StartListen and StopListen
  std::optional<platform::TcpListener> ListenSocket;
  std::thread ListenThread;
  std::atomic<bool> listen_stop_{false};
  std::atomic<int> listen_port_{0};
};

inline TMyListener* MyListener = nullptr;

}  // namespace hw
