/*
 * Keeps the notice wait and the held advance lines that several threads share.
 */
#include "net/election/master_thread_state.h"

#include <algorithm>

namespace hw {

void TMasterThreadState::RevMaxMaster() {
  int current = WaitServerNotifyTime.load();
  // Retries until no other thread has changed the value in between; starting from 15 seconds it
  // goes to 30, 60 and 120, then stays at 120.
  while (!WaitServerNotifyTime.compare_exchange_weak(current, std::min(current * 2, kMaxNotifyWait))) {
  }
}

void TMasterThreadState::AddAdvancePc(const std::string& pc_id, const std::string& line) {
  std::lock_guard lock(AdvanceLock);
  AdvancePcHash[pc_id] = line;
}

std::vector<std::string> TMasterThreadState::TakeAdvancePcs() {
  std::lock_guard lock(AdvanceLock);
  std::vector<std::string> lines;
  for (auto& [pc_id, line] : AdvancePcHash) lines.push_back(std::move(line));
  AdvancePcHash.clear();
  return lines;
}

}  // namespace hw
