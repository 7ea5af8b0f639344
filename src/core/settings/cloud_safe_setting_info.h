// TCloudSafeSettingInfo: the group's security ID number; only computers with
// the same ID connect to each other, and they compare its digest. Thread-safe.
#pragma once

#include <string>

#include "core/settings/guarded_value.h"

namespace hw {

struct TCloudSafeSettingValues {
  bool IsCloudSafe = false;
  std::string CloudIDNum;
};

class TCloudSafeSettingInfo : public TGuardedValue<TCloudSafeSettingValues> {
 public:
  // The digest peers compare; empty when the security ID is off.
  std::string getCloudIDNumMD5() const;
};

}  // namespace hw
