// TShareSettingInfo: the disk space this computer offers to other computers'
// copies, and the space arithmetic built on it. Thread-safe.
#pragma once

#include <cstdint>
#include <string>

#include "core/settings/guarded_value.h"

namespace hw {

struct TShareSettingValues {
  bool IsShare = false;      // offer disk space to other computers' copies
  std::string SharePath;     // the folder that holds them
  std::int64_t MaxSpace = 0; // most space offered, megabytes
  std::int64_t MinSpace = 0; // free space always kept on that disk, megabytes
};

class TShareSettingInfo : public TGuardedValue<TShareSettingValues> {
 public:
  // Free bytes of SharePath's disk less MinSpace; 0 if not positive.
  std::int64_t getHardDiskAvailableSpace() const;
  // Bytes still offered to other computers when `used` bytes are already taken.
  std::int64_t getAvailableSpace(std::int64_t used) const;
  // used + getAvailableSpace(used).
  std::int64_t getTotalSpace(std::int64_t used) const;

  // The same rules for a given free size, without asking the disk.
  static std::int64_t HardDiskAvailableSpace(const TShareSettingValues& values, std::int64_t free_bytes);
  static std::int64_t AvailableSpace(const TShareSettingValues& values, std::int64_t free_bytes,
                                     std::int64_t used);
};

}  // namespace hw
