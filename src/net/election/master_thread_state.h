// What the network cycle shares with the election exchanges that run on other
// threads: how long to collect pings and to wait for a master's notice, and the
// advance joins received before this computer joined a master. Thread-safe.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace hw {

class TMasterThreadState {
 public:
  static constexpr int kFirstNotifyWait = 15;  // seconds
  // The wait doubles with every new or confirmed candidate; without a cap a
  // long-lived group would wait hours for a master after a restart.
  static constexpr int kMaxNotifyWait = 120;

  std::atomic<int> WaitPingTime{5};
  std::atomic<int> WaitServerNotifyTime{kFirstNotifyWait};

  void SetWaitPingTime(int seconds) { WaitPingTime = seconds; }
  // A new or confirmed candidate: give its notice more time.
  void RevMaxMaster();
  // Start of a cycle.
  void ResetNotifyWait() { WaitServerNotifyTime = kFirstNotifyWait; }

  // An advance join line held until this computer is in a group; a second one
  // from the same computer replaces the first.
  void AddAdvancePc(const std::string& pc_id, const std::string& line);
  // The held lines, in PcID order; the store is emptied.
  std::vector<std::string> TakeAdvancePcs();

 private:
  std::mutex AdvanceLock;
  std::map<std::string, std::string> AdvancePcHash;
};

inline TMasterThreadState* MasterThreadState = nullptr;

}  // namespace hw
