/*
 * Collects the share settings, the share disk's free bytes, and the kept and announced bytes into
 * TCloudSpaceInputs. It then turns them into bytes available through
 * TShareSettingInfo::AvailableSpace. The read functions chain ReadCloudSpaceInputs into
 * CloudAvailableSpace.
 */
#include "cloud/cloud_space.h"

#include <algorithm>
#include <limits>

#include "cloud/my_cloud_file_info.h"
#include "core/settings/settings_singletons.h"
#include "core/settings/share_setting_info.h"
#include "core/util/disk_info.h"
#include "net/registry/my_net_pc_info.h"

namespace hw {

std::int64_t CloudAvailableSpace(const TCloudSpaceInputs& inputs) {
  // Sharing off gives 0 before any figure is used.
  if (!inputs.IsShare) return 0;
  TShareSettingValues values;
  values.IsShare = inputs.IsShare;
  values.MaxSpace = inputs.MaxSpace;
  values.MinSpace = inputs.MinSpace;
  // Negative used bytes count as 0.
  return TShareSettingInfo::AvailableSpace(values, inputs.FreeBytes, std::max<std::int64_t>(0, inputs.UsedBytes));
}

TCloudSpaceInputs ReadCloudSpaceInputs(std::int64_t own_reservation) {
  TCloudSpaceInputs inputs;
  if (ShareSettingInfo != nullptr) {
    const TShareSettingValues values = ShareSettingInfo->get();
    inputs.IsShare = values.IsShare;
    inputs.MaxSpace = values.MaxSpace;
    inputs.MinSpace = values.MinSpace;
    inputs.FreeBytes = MyHardDisk::getHardDiskFreeSize(values.SharePath);
  }
  const std::int64_t kept = MyCloudFileInfo != nullptr ? MyCloudFileInfo->ReadUsedSpace() : 0;
  std::int64_t pending = MyNetPcInfo != nullptr ? MyNetPcInfo->ReadBackupPendingSpace() : 0;
  // The reservation is taken off the announced bytes, never below 0. With 500 pending, a
  // reservation of 300 leaves 200, one of 700 leaves 0, and a negative reservation counts as 0.
  pending = std::max<std::int64_t>(0, pending - std::max<std::int64_t>(0, own_reservation));
  // Kept plus pending is capped at the int64 maximum on overflow, rather than wrapping to a
  // negative sum.
  if (__builtin_add_overflow(kept, pending, &inputs.UsedBytes)) inputs.UsedBytes = std::numeric_limits<std::int64_t>::max();
  return inputs;
}

std::int64_t ReadCloudAvailableSpace(std::int64_t own_reservation) {
  return CloudAvailableSpace(ReadCloudSpaceInputs(own_reservation));
}

std::int64_t ReadCloudOfferedSpace() {
  const TCloudSpaceInputs inputs = ReadCloudSpaceInputs();
  std::int64_t total = 0;
  // Offered space is used plus available, capped at the maximum on overflow.
  if (__builtin_add_overflow(inputs.UsedBytes, CloudAvailableSpace(inputs), &total)) {
    return std::numeric_limits<std::int64_t>::max();
  }
  return total;
}

}  // namespace hw
