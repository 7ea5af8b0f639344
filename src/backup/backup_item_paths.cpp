/*
 * Keeps the item paths in a sorted set under one mutex. TryClaim checks for an overlap and inserts
 * within a single lock, so two concurrent claims on overlapping paths cannot both succeed; Add
 * skips the check for items read back.
 */
#include "backup/backup_item_paths.h"

#include "core/util/path_text.h"

namespace hw {

// The caller holds the mutex. The first overlap in sorted order is returned: Inside when `path` is
// below the recorded one, Around when it contains it.
std::optional<TBackupItemOverlap> TBackupItemPaths::FindOverlap(const std::string& path) const {
  for (const std::string& other : paths_) {
    if (other == path) return TBackupItemOverlap{TBackupItemOverlap::Kind::Same, other};
    if (MyMatchMask::CheckChild(path, other)) return TBackupItemOverlap{TBackupItemOverlap::Kind::Inside, other};
    if (MyMatchMask::CheckChild(other, path)) return TBackupItemOverlap{TBackupItemOverlap::Kind::Around, other};
  }
  return std::nullopt;
}

std::optional<TBackupItemOverlap> TBackupItemPaths::TryClaim(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (auto overlap = FindOverlap(path)) return overlap;
  paths_.insert(path);
  return std::nullopt;
}

void TBackupItemPaths::Add(const std::string& path) {
  std::lock_guard lock(mutex_);
  // A duplicate insert leaves the set unchanged.
  paths_.insert(path);
}

void TBackupItemPaths::Remove(const std::string& path) {
  std::lock_guard lock(mutex_);
  // Erasing an unrecorded path does nothing.
  paths_.erase(path);
}

bool TBackupItemPaths::Contains(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return paths_.count(path) != 0;
}

std::vector<std::string> TBackupItemPaths::All() const {
  std::lock_guard lock(mutex_);
  // A copy in sorted order, taken under the lock.
  return {paths_.begin(), paths_.end()};
}

bool TBackupItemPaths::Empty() const {
  std::lock_guard lock(mutex_);
  return paths_.empty();
}

}  // namespace hw
