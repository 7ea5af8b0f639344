/*
 * Keeps one router forwarding alive for as long as the object lives. The constructor works out the
 * external port and starts Execute only when that port is non-empty. Execute waits for discovery,
 * adds the mapping, and repeats it after each renew interval. The destructor sets stop_ under
 * lock_ and wakes the worker, so the worker removes its mapping before join returns. stop_ and
 * accepted_count_ are shared with the worker and only touched under lock_.
 */
#include "net/upnp/port_mapping_thread.h"

#include "core/util/net_identity.h"

namespace hw {

namespace {
// Discovery is awaited in steps of this length, so a stop is noticed within about 100 ms.
constexpr auto kStopCheck = std::chrono::milliseconds(100);
}  // namespace

TPortMappingThread::TPortMappingThread(TPortMapping& mapping, std::string LanIp, std::string LanPort,
                                       std::chrono::milliseconds renew_interval)
    : mapping_(mapping),
      LanIp_(std::move(LanIp)),
      LanPort_(std::move(LanPort)),
      InternetPort_(MyUpnpUtil::getUpnpPort(LanIp_)),
      renew_interval_(renew_interval) {
  // The thread starts in the body, after every member it reads is set. Without an external port no
  // thread exists and the destructor's join is skipped.
  if (!InternetPort_.empty()) thread_ = std::thread([this] { Execute(); });
}

TPortMappingThread::~TPortMappingThread() {
  {
    std::lock_guard lock(lock_);
    // stop_ is set under the lock so a worker between testing the predicate and waiting cannot
    // miss the notify.
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

int TPortMappingThread::AcceptedCount() const {
  std::lock_guard lock(lock_);
  return accepted_count_;
}

bool TPortMappingThread::WaitStop(std::chrono::milliseconds timeout) {
  std::unique_lock lock(lock_);
  // The predicate makes a spurious wake-up, or a notify sent before the wait, harmless. With a
  // zero timeout the call only reads stop_.
  return wake_.wait_for(lock, timeout, [this] { return stop_; });
}

void TPortMappingThread::Execute() {
  // The router search started with the program may still be running.
  while (!mapping_.WaitDiscovery(kStopCheck)) {
    if (WaitStop(std::chrono::milliseconds(0))) return;
  }
  // No gateway means nothing is mapped and nothing needs removing; the worker just ends.
  if (!mapping_.IsPortMapable()) return;

  bool mapped = false;
  // The first request goes out at once. WaitStop returns early on stop, so destruction never waits
  // out the full renew interval.
  do {
    if (mapping_.AddMapping(LanIp_, LanPort_, InternetPort_)) {
      mapped = true;
      std::lock_guard lock(lock_);
      ++accepted_count_;
    }
  } while (!WaitStop(renew_interval_));
  // Removal is asked for only when the router accepted at least one AddMapping.
  if (mapped) mapping_.RemoveMapping(InternetPort_);
}

}  // namespace hw
