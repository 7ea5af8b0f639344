// The computers each group account lists: added or refreshed by "login" and
// "heartbeat", removed by "logout", forgotten once their heartbeats stop.
// Bounded per account and in total, so no client can make it grow without
// end. Thread-safe.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "net/web/standard_protocol.h"

namespace hw {

class TGroupComputers {
 public:
  using Clock = std::chrono::steady_clock;
  // Three missed heartbeats.
  static constexpr std::chrono::milliseconds kLifetime = std::chrono::minutes(15);
  static constexpr std::size_t kMaxPerAccount = 1000;
  static constexpr std::size_t kMaxTotal = 20000;

  explicit TGroupComputers(std::chrono::milliseconds lifetime = kLifetime, std::size_t max_per_account = kMaxPerAccount,
                           std::size_t max_total = kMaxTotal);

  // Adds or refreshes the computer; false when the table is full.
  bool Refresh(const std::string& account, const std::string& cloud_id, const TStandardPcInfo& pc,
               Clock::time_point now);
  void Remove(const std::string& account, const std::string& pc_id);
  // The account's computers with the same cloud digest, in PcID order.
  std::vector<TStandardPcInfo> List(const std::string& account, const std::string& cloud_id, Clock::time_point now);
  std::size_t size() const;

 private:
  struct Entry {
    std::string CloudID;
    TStandardPcInfo Pc;
    Clock::time_point LastSeen;
  };
  using Computers = std::map<std::string, Entry>;

  void ExpireLocked(Clock::time_point now);

  const std::chrono::milliseconds lifetime_;
  const std::size_t max_per_account_;
  const std::size_t max_total_;
  mutable std::mutex lock_;
  std::map<std::string, Computers> accounts_;
  std::size_t total_ = 0;
};

}  // namespace hw
