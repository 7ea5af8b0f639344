/*
 * Computes the digest of the group security ID that peers compare, from one locked copy of the
 * record.
 */
#include "core/settings/cloud_safe_setting_info.h"

#include "core/util/encrypt.h"

namespace hw {

std::string TCloudSafeSettingInfo::getCloudIDNumMD5() const {
  const TCloudSafeSettingValues values = get();
  if (!values.IsCloudSafe) return {};
  return MyEncrypt::EncodeMD5String(values.CloudIDNum);
}

}  // namespace hw
