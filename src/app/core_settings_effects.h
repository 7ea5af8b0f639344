// What applying settings does to the running core: the network learns this
// computer's name and address and restarts when asked; start at log-on as on
// any installation. Called on the main thread; thread-safe as the objects it
// reaches are.
#pragma once

#include "core/settings/settings_side_effects.h"

namespace hw {

class TCoreSettingsEffects : public SystemSettingsSideEffects {
 public:
  void RestartNetwork() override;
  void SetPcInfo(const TPcSettingValues& pc) override;
  void UpgradeCloudInfo() override;
  void ShowSyncTime(int minutes) override;
  void RefreshSyncTime() override;
};

}  // namespace hw
