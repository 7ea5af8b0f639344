/*
 * Holds this computer's identity and election sort information behind one lock: the constructor
 * stamps the start time as a fractional day count and draws the random number, each setter
 * replaces its fields together under the lock, and get returns a whole copy so a reader never sees
 * half of a pair.
 */
#include "net/identity/pc_info.h"

#include <random>

#include "core/util/date_time.h"

namespace hw {

namespace {
double NowDayCount() {
  const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  const auto whole = std::chrono::floor<std::chrono::seconds>(now);
  const double millis = static_cast<double>((now - whole).count());
  return ToDayCount(DateTime(whole.time_since_epoch())) + millis / 86400000.0;
}
}  // namespace

TPcInfo::TPcInfo() {
  std::random_device device;
  std::uniform_int_distribution<int> draw(0, 999999);
  values_.StartTime = NowDayCount();
  values_.RanNum = draw(device);
}

TPcInfoValues TPcInfo::get() const {
  std::lock_guard lock(lock_);
  return values_;
}

void TPcInfo::SetPcInfo(const std::string& pc_id, const std::string& pc_name) {
  std::lock_guard lock(lock_);
  values_.PcID = pc_id;
  values_.PcName = pc_name;
}

void TPcInfo::SetLanInfo(const std::string& lan_ip, const std::string& lan_port) {
  std::lock_guard lock(lock_);
  values_.LanIp = lan_ip;
  values_.LanPort = lan_port;
}

void TPcInfo::SetInternetInfo(const std::string& internet_ip, const std::string& internet_port) {
  std::lock_guard lock(lock_);
  values_.InternetIp = internet_ip;
  values_.InternetPort = internet_port;
}

void TPcInfo::SetIsConnInternet(bool is_conn) {
  std::lock_guard lock(lock_);
  values_.IsConnInternet = is_conn;
}

void TPcInfo::SetSortInfo(double start_time, int ran_num) {
  std::lock_guard lock(lock_);
  values_.StartTime = start_time;
  values_.RanNum = ran_num;
}

std::string TPcInfo::PcID() const {
  std::lock_guard lock(lock_);
  return values_.PcID;
}

}  // namespace hw
