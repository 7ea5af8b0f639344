/*
 * Turns share settings into byte counts. Megabyte settings are converted with saturation. The
 * static rules take the free disk size as an argument, while the getters read it from the
 * SharePath disk using one copied snapshot of the settings.
 */
#include "core/settings/share_setting_info.h"

#include <algorithm>
#include <limits>

#include "core/util/disk_info.h"

namespace hw {
namespace {

constexpr std::int64_t kMegabyte = 1048576;

// Megabytes as bytes, saturating instead of overflowing on absurd settings.
std::int64_t MegabytesToBytes(std::int64_t megabytes) {
  // kLimit is the largest megabyte count whose bytes fit in int64; negative settings count as 0.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / kMegabyte;
  return std::clamp<std::int64_t>(megabytes, 0, kLimit) * kMegabyte;
}

std::int64_t SaturatingSubtract(std::int64_t a, std::int64_t b) {
  std::int64_t result = 0;
  if (__builtin_sub_overflow(a, b, &result)) {
    // When a positive b overflows, the true result lies below the minimum; otherwise it lies above
    // the maximum.
    return b > 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  }
  return result;
}

}  // namespace

std::int64_t TShareSettingInfo::HardDiskAvailableSpace(const TShareSettingValues& values,
                                                       std::int64_t free_bytes) {
  return std::max<std::int64_t>(0, SaturatingSubtract(free_bytes, MegabytesToBytes(values.MinSpace)));
}

std::int64_t TShareSettingInfo::AvailableSpace(const TShareSettingValues& values, std::int64_t free_bytes,
                                               std::int64_t used) {
  // Not sharing offers nothing: a holder chosen anyway would refuse every copy.
  if (!values.IsShare) return 0;
  // Example: MaxSpace 100, MinSpace 10, 50 MB free and 30 MB used give 40 MB from the disk, a 100
  // MB cap and 70 MB of room left, so 40 MB is offered.
  const std::int64_t max_bytes = MegabytesToBytes(values.MaxSpace);
  std::int64_t available = HardDiskAvailableSpace(values, free_bytes);
  available = std::min(available, max_bytes);
  available = std::min(available, SaturatingSubtract(max_bytes, used));
  return std::max<std::int64_t>(0, available);
}

std::int64_t TShareSettingInfo::getHardDiskAvailableSpace() const {
  // One copy of the settings, so the path and limits come from the same applied group.
  const TShareSettingValues values = get();
  return HardDiskAvailableSpace(values, MyHardDisk::getHardDiskFreeSize(values.SharePath));
}

std::int64_t TShareSettingInfo::getAvailableSpace(std::int64_t used) const {
  const TShareSettingValues values = get();
  return AvailableSpace(values, MyHardDisk::getHardDiskFreeSize(values.SharePath), used);
}

std::int64_t TShareSettingInfo::getTotalSpace(std::int64_t used) const {
  const std::int64_t available = getAvailableSpace(used);
  std::int64_t total = 0;
  // On overflow the total saturates at the int64 maximum.
  if (__builtin_add_overflow(used, available, &total)) return std::numeric_limits<std::int64_t>::max();
  return total;
}

}  // namespace hw
