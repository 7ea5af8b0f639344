// What applying settings does to the running core: the network learns this
// computer's name and address and restarts when asked; start at log-on as on
// any installation. Called on the main thread; thread-safe as the objects it
// reaches are.
#pragma once

#include <functional>

#include "core/settings/settings_side_effects.h"

namespace hw {

class TCoreSettingsEffects : public SystemSettingsSideEffects {
 public:
  void RestartNetwork() override;
  void SetPcInfo(const TPcSettingValues& pc) override;
  void UpgradeCloudInfo() override;
  void ShowSyncTime(int minutes) override;
  void RefreshSyncTime() override;
  void SetUploadThreads(int count) override;
  void SetDownloadThreads(int count) override;
  void AddSharePath(const std::string& path) override;
  void RemoveSharePath(const std::string& path) override;
  void RefreshCloudNow() override;

  // How the transfer pools learn the thread counts of the settings.
  void SetTransferThreadCounts(std::function<void()> apply) { apply_thread_counts_ = std::move(apply); }

 private:
  std::function<void()> apply_thread_counts_;
};

}  // namespace hw
