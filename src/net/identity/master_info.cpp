/*
 * Tracks the highest candidate seen so far and the adopted master, both under one lock;
 * ResetMaster seeds the candidate with this computer's own values.
 */
#include "net/identity/master_info.h"

namespace hw {

void TMasterInfo::ResetMaster(const std::string& own_pc_id, double own_start_time, int own_ran_num) {
  std::lock_guard lock(CheckLock);
  own_pc_id_ = own_pc_id;
  values_ = TMasterValues{own_start_time, own_ran_num, own_pc_id, "", "", ""};
}

bool TMasterInfo::CheckMax(const std::string& pc_id, int ran_num, double start_time, double now) {
  std::lock_guard lock(CheckLock);
  if (pc_id.empty() || pc_id == own_pc_id_) return false;
  // Start times more than kFutureSlackDays ahead of now are refused.
  if (start_time > now + kFutureSlackDays) return false;
  // The current holder always wins, which refreshes its values. Otherwise a later start time wins,
  // then a higher ran_num, then a larger PcID. For example, holding (100.5, 7, B), a candidate
  // (100.5, 7, C) wins and (100.2, 9, D) loses.
  const bool wins = pc_id == values_.MaxPcID || start_time > values_.MaxStartTime ||
                    (start_time == values_.MaxStartTime &&
                     (ran_num > values_.MaxRanNum || (ran_num == values_.MaxRanNum && pc_id > values_.MaxPcID)));
  if (!wins) return false;
  values_.MaxStartTime = start_time;
  values_.MaxRanNum = ran_num;
  values_.MaxPcID = pc_id;
  return true;
}

bool TMasterInfo::SetMasterInfo(const std::string& master_id, const std::string& ip, const std::string& port) {
  std::lock_guard lock(CheckLock);
  if (!values_.MasterID.empty() || master_id.empty()) return false;
  values_.MasterID = master_id;
  values_.MasterIp = ip;
  values_.MasterPort = port;
  return true;
}

TMasterValues TMasterInfo::get() const {
  std::lock_guard lock(CheckLock);
  return values_;
}

std::string TMasterInfo::MasterID() const {
  std::lock_guard lock(CheckLock);
  return values_.MasterID;
}

}  // namespace hw
