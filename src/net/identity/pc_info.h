// This computer as the group sees it: its ID, name, addresses and the sort
// information (start time and random number) that decides master elections.
// One process-wide instance, PcInfo, created with the network objects.
// Thread-safe: every field is read and written under one lock.
#pragma once

#include <mutex>
#include <string>

namespace hw {

struct TPcInfoValues {
  std::string PcID;
  std::string PcName;
  double StartTime = 0;  // day count (days since 1899-12-30, UTC), as it travels
  int RanNum = 0;        // 0..999999
  std::string LanIp;
  std::string LanPort;
  std::string InternetIp;
  std::string InternetPort;
  bool IsConnInternet = false;
};

class TPcInfo {
 public:
  // Takes the start time now and draws the random number.
  TPcInfo();

  TPcInfoValues get() const;
  void SetPcInfo(const std::string& pc_id, const std::string& pc_name);
  void SetLanInfo(const std::string& lan_ip, const std::string& lan_port);
  void SetInternetInfo(const std::string& internet_ip, const std::string& internet_port);
  void SetIsConnInternet(bool is_conn);
  // For tests and for a second core in one process.
  void SetSortInfo(double start_time, int ran_num);

  std::string PcID() const;

 private:
  mutable std::mutex lock_;
  TPcInfoValues values_;
};

inline TPcInfo* PcInfo = nullptr;

}  // namespace hw
