/*
 * Keeps three flags under one mutex. TryBegin and NotePcOnline take the busy flag. End gives it
 * up, unless an online notice came in meanwhile, in which case the flag passes straight to that
 * computer's pass.
 */
#include "backup/backup_now_flag.h"

namespace hw {

void TBackupNowFlag::SetHasItems(bool has_items) {
  std::lock_guard lock(mutex_);
  has_items_ = has_items;
  // Losing every item drops any waiting notice, so End will not start a pass.
  if (!has_items) pc_online_noted_ = false;
}

bool TBackupNowFlag::IsEnabled() const {
  std::lock_guard lock(mutex_);
  return has_items_ && !busy_;
}

bool TBackupNowFlag::IsBusy() const {
  std::lock_guard lock(mutex_);
  return busy_;
}

bool TBackupNowFlag::HasItems() const {
  std::lock_guard lock(mutex_);
  return has_items_;
}

bool TBackupNowFlag::TryBegin() {
  std::lock_guard lock(mutex_);
  if (!has_items_ || busy_) return false;
  busy_ = true;
  return true;
}

bool TBackupNowFlag::End() {
  std::lock_guard lock(mutex_);
  // The flag is handed over without being released, so no TryBegin can take it in between.
  if (pc_online_noted_ && has_items_) {
    pc_online_noted_ = false;
    busy_ = true;
    return true;
  }
  pc_online_noted_ = false;
  busy_ = false;
  return false;
}

bool TBackupNowFlag::NotePcOnline() {
  std::lock_guard lock(mutex_);
  if (!has_items_) return false;
  if (!busy_) {
    busy_ = true;
    return true;
  }
  // Repeated notices during one pass merge into a single follow-up pass.
  pc_online_noted_ = true;
  return false;
}

}  // namespace hw
