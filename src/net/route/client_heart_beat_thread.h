// The client's heartbeat: while started, calls its beat once per interval, or
// at once when asked (Upgrade). Paused between Stop and Start; the thread lives
// from construction to destruction. The interval is injectable for tests.
// Thread-safe; the beat runs on the heartbeat thread with no lock held.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace hw {

class TClientHeartBeatThread {
 public:
  TClientHeartBeatThread(std::chrono::milliseconds interval, std::function<void()> beat);
  TClientHeartBeatThread(const TClientHeartBeatThread&) = delete;
  TClientHeartBeatThread& operator=(const TClientHeartBeatThread&) = delete;
  ~TClientHeartBeatThread();

  // The first beat comes one interval after Start.
  void Start();
  void Stop();
  // Beats now if started (IsUpgrade).
  void Upgrade();

 private:
  void Execute();

  const std::chrono::milliseconds interval_;
  const std::function<void()> beat_;
  std::mutex lock_;
  std::condition_variable changed_;
  bool running_ = false;
  bool IsUpgrade = false;
  bool terminated_ = false;
  std::chrono::steady_clock::time_point next_beat_;
  std::thread thread_;
};

}  // namespace hw
