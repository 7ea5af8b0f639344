// Turns the stop signals (SIGTERM, SIGINT) into a call on an ordinary thread.
#pragma once

#include <functional>
#include <memory>

namespace hw::platform {

// Blocks the stop signals in the calling thread (and so in every thread it starts
// afterwards) and waits for them on a thread of its own, which calls `on_stop`
// once per signal. Construct it before starting any other thread. The destructor
// stops the waiting thread within about 100 ms.
class StopSignalWatcher {
 public:
  explicit StopSignalWatcher(std::function<void()> on_stop);
  ~StopSignalWatcher();
  StopSignalWatcher(const StopSignalWatcher&) = delete;
  StopSignalWatcher& operator=(const StopSignalWatcher&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Sends SIGTERM to this process, so that a stop asked for from inside (a control
// command, the shell's exit) takes the same road as one from outside.
void RequestProcessStop();

}  // namespace hw::platform
