// The network cycle: reset, listen, discover the group by the current network
// mode, collect pings, declare this computer master when it is the candidate,
// wait for the master, join it, and stay joined until a restart is asked for;
// then all over again. One thread of its own, started once the saved state is
// loaded. RestartNetwork may be called from any thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "net/cycle/restart_countdown.h"

namespace hw {

class TMasterThread {
 public:
  // What joining the master sends besides the connection itself: the online
  // announcement and the refresh of offline computers (the registry's).
  using JoinedHook = std::function<void(const std::string& master_id)>;
  // What the views show of the cycle: the connection state, and the countdown.
  enum class CycleEvent { NotConnected, Connecting, Connected, CountdownRemain, CountdownHide };
  using EventHook = std::function<void(CycleEvent event, int remain_seconds)>;

  explicit TMasterThread(JoinedHook on_joined = {}, EventHook on_event = {});
  ~TMasterThread();  // stops the cycle within about 100 ms and joins
  TMasterThread(const TMasterThread&) = delete;
  TMasterThread& operator=(const TMasterThread&) = delete;

  void Start();
  // Ends the current cycle and starts a new one.
  void RestartNetwork();
  bool IsJoined() const { return joined_; }

 private:
  void Execute();
  void RunCycle();
  void ResetNetwork();
  // Waits until a master is known, `seconds` pass, or a stop or restart comes.
  void WaitForMaster(int seconds);
  void DeclareMaster();
  bool JoinMaster();
  void SleepUntilRestart();
  bool Interrupted() const { return stop_ || IsRestartMaster; }

  void Post(CycleEvent event, int remain_seconds = 0) const {
    if (on_event_) on_event_(event, remain_seconds);
  }

  JoinedHook on_joined_;
  EventHook on_event_;
  std::atomic<bool> IsRestartMaster{true};
  std::atomic<bool> stop_{false};
  std::atomic<bool> joined_{false};
  std::mutex lock_;
  std::condition_variable wake_;
  std::unique_ptr<TRestartNetworkThread> RestartNetworkThread;
  std::thread thread_;
};

inline TMasterThread* MasterThread = nullptr;

}  // namespace hw
