// The router's forwarding of this computer's listening port for one network
// cycle: added as soon as the router is known, renewed every 10 minutes, and
// removed when the object goes. Only a mapping this thread made is removed,
// so a port the router gave to another device stays untouched. The object is
// owned by one thread; its worker runs on a thread of its own.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "net/upnp/port_mapping.h"

namespace hw {

class TPortMappingThread {
 public:
  static constexpr std::chrono::milliseconds kRenewInterval{std::chrono::minutes(10)};

  // The external port is MyUpnpUtil::getUpnpPort(LanIp); without one nothing
  // is mapped. `mapping` must outlive the object. A mapping whose discovery
  // still runs is waited for.
  TPortMappingThread(TPortMapping& mapping, std::string LanIp, std::string LanPort,
                     std::chrono::milliseconds renew_interval = kRenewInterval);
  // Stops the renewal and removes the mapping (one request to the router).
  ~TPortMappingThread();
  TPortMappingThread(const TPortMappingThread&) = delete;
  TPortMappingThread& operator=(const TPortMappingThread&) = delete;

  const std::string& InternetPort() const { return InternetPort_; }
  // How many times the router accepted the mapping so far.
  int AcceptedCount() const;

 private:
  void Execute();
  // Waits up to `timeout`; true when stopped.
  bool WaitStop(std::chrono::milliseconds timeout);

  TPortMapping& mapping_;
  const std::string LanIp_;
  const std::string LanPort_;
  const std::string InternetPort_;
  const std::chrono::milliseconds renew_interval_;
  mutable std::mutex lock_;
  std::condition_variable wake_;
  bool stop_ = false;
  int accepted_count_ = 0;
  std::thread thread_;
};

}  // namespace hw
