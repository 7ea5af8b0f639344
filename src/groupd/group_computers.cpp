/*
 * Keeps, per account name, a map from PcID to the computer's last report, its cloud digest and
 * when it was last seen. Refresh and List first drop entries older than the lifetime, so expired
 * computers free room under the limits and never appear in a list. total_ counts entries across
 * all accounts and follows every insert and erase, and every public method takes lock_.
 */
#include "groupd/group_computers.h"

namespace hw {

TGroupComputers::TGroupComputers(std::chrono::milliseconds lifetime, std::size_t max_per_account, std::size_t max_total)
    : lifetime_(lifetime), max_per_account_(max_per_account), max_total_(max_total) {}

void TGroupComputers::ExpireLocked(Clock::time_point now) {
  for (auto account = accounts_.begin(); account != accounts_.end();) {
    Computers& computers = account->second;
    for (auto entry = computers.begin(); entry != computers.end();) {
      // Age is compared with >=, so with a 15-minute lifetime an entry seen at minute 0 is gone at
      // minute 15.
      if (now - entry->second.LastSeen >= lifetime_) {
        entry = computers.erase(entry);
        --total_;
      } else {
        ++entry;
      }
    }
    account = computers.empty() ? accounts_.erase(account) : std::next(account);
  }
}

bool TGroupComputers::Refresh(const std::string& account, const std::string& cloud_id, const TStandardPcInfo& pc,
                              Clock::time_point now) {
  std::lock_guard lock(lock_);
  ExpireLocked(now);
  // operator[] creates an empty map for a new account; it is erased again below if the computer is
  // refused, so no empty account is left.
  Computers& computers = accounts_[account];
  const auto known = computers.find(pc.PcID);
  // A known computer is refreshed even when the limits are reached, and its cloud digest is
  // replaced too.
  if (known != computers.end()) {
    known->second = Entry{cloud_id, pc, now};
    return true;
  }
  if (computers.size() >= max_per_account_ || total_ >= max_total_) {
    if (computers.empty()) accounts_.erase(account);
    return false;
  }
  computers.emplace(pc.PcID, Entry{cloud_id, pc, now});
  ++total_;
  return true;
}

void TGroupComputers::Remove(const std::string& account, const std::string& pc_id) {
  std::lock_guard lock(lock_);
  const auto computers = accounts_.find(account);
  if (computers == accounts_.end()) return;
  // erase returns 0 or 1, so total_ drops only when the computer was listed.
  total_ -= computers->second.erase(pc_id);
  if (computers->second.empty()) accounts_.erase(computers);
}

std::vector<TStandardPcInfo> TGroupComputers::List(const std::string& account, const std::string& cloud_id,
                                                   Clock::time_point now) {
  std::lock_guard lock(lock_);
  ExpireLocked(now);
  std::vector<TStandardPcInfo> pcs;
  const auto computers = accounts_.find(account);
  if (computers == accounts_.end()) return pcs;
  for (const auto& [pc_id, entry] : computers->second) {
    if (entry.CloudID == cloud_id) pcs.push_back(entry.Pc);
  }
  return pcs;
}

std::size_t TGroupComputers::size() const {
  std::lock_guard lock(lock_);
  return total_;
}

}  // namespace hw
