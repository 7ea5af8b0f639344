// The master of the group in this network cycle, and the best candidate seen so
// far. The candidate is the computer with the latest start time; equal start
// times go to the greater random number, and an exact tie of both to the
// greater PcID, so every computer of the group reaches the same answer.
// One process-wide instance, MasterInfo. Thread-safe (one lock for all fields).
#pragma once

#include <mutex>
#include <string>

namespace hw {

struct TMasterValues {
  double MaxStartTime = 0;
  int MaxRanNum = 0;
  std::string MaxPcID;
  std::string MasterID;  // empty while there is no master
  std::string MasterIp;
  std::string MasterPort;
};

class TMasterInfo {
 public:
  // A start time further than this in the future is a wrong clock or a lie; such
  // a computer cannot win elections by it.
  static constexpr double kFutureSlackDays = 2.0 / (24 * 60);  // two minutes

  // Start of a cycle: this computer becomes the candidate; the master is cleared.
  void ResetMaster(const std::string& own_pc_id, double own_start_time, int own_ran_num);

  // Feeds a peer's sort information; true when the peer became or stayed the
  // candidate. `now` is the current day count.
  bool CheckMax(const std::string& pc_id, int ran_num, double start_time, double now);

  // Sets the master only if none is set in this cycle; true if it was set now.
  bool SetMasterInfo(const std::string& master_id, const std::string& ip, const std::string& port);

  TMasterValues get() const;
  std::string MasterID() const;

 private:
  mutable std::mutex CheckLock;
  std::string own_pc_id_;
  TMasterValues values_;
};

inline TMasterInfo* MasterInfo = nullptr;

}  // namespace hw
