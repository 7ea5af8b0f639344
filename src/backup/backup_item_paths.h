// The paths of the backup items, kept apart from the model so that the entry
// points can refuse an overlapping item at once, before the model's queue has
// caught up with earlier adds and removes. Thread-safe.
#pragma once

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hw {

struct TBackupItemOverlap {
  enum class Kind { Same, Inside, Around };
  Kind How;
  std::string Other;  // the existing item's path
};

class TBackupItemPaths {
 public:
  // Records `path` unless it equals, lies inside or contains a recorded path;
  // that overlap is returned instead.
  std::optional<TBackupItemOverlap> TryClaim(const std::string& path);
  // Records `path` whatever else is recorded (items read back from the state file).
  void Add(const std::string& path);
  void Remove(const std::string& path);
  bool Contains(const std::string& path) const;
  std::vector<std::string> All() const;
  bool Empty() const;

 private:
  std::optional<TBackupItemOverlap> FindOverlap(const std::string& path) const;

  mutable std::mutex mutex_;
  std::set<std::string> paths_;
};

}  // namespace hw
