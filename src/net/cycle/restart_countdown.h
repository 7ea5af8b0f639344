// The restart countdown: after a failed discovery (web service unreachable,
// advance join refused) the network restarts by itself once the time is up.
// One thread of its own; RunRestart, StopRestart and the destructor may be
// called from any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace hw {

class TRestartNetworkThread {
 public:
  static constexpr std::chrono::seconds kCountdown{300};

  // `on_expiry` runs on the countdown's thread, once per expiry. `on_tick`, when
  // given, gets the whole seconds left once a second while counting, and -1 when
  // the countdown stops (what the connection-problem panel shows).
  TRestartNetworkThread(std::function<void()> on_expiry, std::chrono::milliseconds countdown = kCountdown,
                        std::function<void(int)> on_tick = {});
  ~TRestartNetworkThread();
  TRestartNetworkThread(const TRestartNetworkThread&) = delete;
  TRestartNetworkThread& operator=(const TRestartNetworkThread&) = delete;

  void RunRestart();
  void StopRestart();
  bool IsRestart() const;
  // Whole seconds left; 0 when not counting down.
  int RemainingSeconds() const;

 private:
  void Execute();

  std::function<void()> on_expiry_;
  std::function<void(int)> on_tick_;
  const std::chrono::milliseconds countdown_;
  mutable std::mutex lock_;
  std::condition_variable wake_;
  bool is_restart_ = false;
  bool stop_ = false;
  std::chrono::steady_clock::time_point start_time_{};
  std::thread thread_;
};

}  // namespace hw
