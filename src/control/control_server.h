// Serves the control socket of a running instance: one request and one reply
// per connection, answered by a ControlDispatcher. Start and Stop are called by
// one owner thread; the server runs one accepting thread of its own, which ends
// within about 100 ms of Stop.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "control/control_dispatcher.h"

namespace hw::control {

class ControlServer {
 public:
  ControlServer(std::string socket_path, const ControlDispatcher& dispatcher);
  ~ControlServer();
  ControlServer(const ControlServer&) = delete;
  ControlServer& operator=(const ControlServer&) = delete;

  // Binds the socket (mode 0600) and starts serving; false if it cannot bind.
  bool Start();
  void Stop();

 private:
  void Serve();

  std::string socket_path_;
  const ControlDispatcher& dispatcher_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace hw::control
