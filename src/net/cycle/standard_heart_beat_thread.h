// The group account's web heartbeat: keeps this computer listed at the group
// web service by sending "heartbeat" at a fixed interval while a "Standard"
// cycle lasts. One thread of its own; the destructor stops it at once, ending
// a request in flight through the stop flag it hands to each beat.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace hw {

class TStandardHearBetThread {
 public:
  static constexpr std::chrono::milliseconds kInterval = std::chrono::minutes(5);
  // `beat` runs on the thread, first after one interval; it should give up
  // when the flag turns true.
  using Beat = std::function<void(const std::atomic<bool>& stop)>;

  explicit TStandardHearBetThread(Beat beat, std::chrono::milliseconds interval = kInterval);
  ~TStandardHearBetThread();
  TStandardHearBetThread(const TStandardHearBetThread&) = delete;
  TStandardHearBetThread& operator=(const TStandardHearBetThread&) = delete;

 private:
  void Execute();

  Beat beat_;
  const std::chrono::milliseconds interval_;
  std::atomic<bool> stop_{false};
  std::mutex lock_;
  std::condition_variable wake_;
  std::thread thread_;
};

}  // namespace hw
