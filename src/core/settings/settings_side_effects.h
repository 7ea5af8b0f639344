// SettingsSideEffects: everything applying settings does beyond the records
// (network restart, worker counts, scans, views, the main window's network
// menu, start at log-on, telling the group). The areas that own these plug in
// by overriding; every default does nothing, so tests observe only what they
// override. Implementations are called on the interface thread.
#pragma once

#include <string>

#include "core/settings/setting_records.h"

namespace hw {

class SettingsSideEffects {
 public:
  virtual ~SettingsSideEffects() = default;

  // Network: one restart at the end of an apply, however many groups asked.
  virtual void RestartNetwork() {}
  virtual void SetPcInfo(const TPcSettingValues& /*pc*/) {}
  virtual void UpgradeCloudInfo() {}

  // The main window's remote-network menu.
  virtual void NetworkMenuAddAccount(const std::string& /*name*/) {}
  virtual void NetworkMenuRemoveAccount(const std::string& /*name*/) {}
  virtual void NetworkMenuAddInternet(const std::string& /*domain*/, const std::string& /*port*/) {}
  virtual void NetworkMenuRemoveInternet(const std::string& /*domain*/, const std::string& /*port*/) {}
  virtual void NetworkMenuMarkLan() {}
  virtual void NetworkMenuMarkAccount(const std::string& /*name*/) {}
  virtual void NetworkMenuMarkInternet(const std::string& /*domain*/, const std::string& /*port*/) {}
  // Asked before restarting the network for the mode already in use; false keeps it.
  virtual bool ConfirmRestartNetwork(const std::string& /*question*/) { return true; }

  // Transfers and backup.
  virtual void SetUploadThreads(int /*count*/) {}
  virtual void SetDownloadThreads(int /*count*/) {}
  virtual void LostConnScanNow() {}
  virtual void ShowSyncTime(int /*minutes*/) {}
  virtual void RefreshSyncTime() {}

  // Storage offered to other computers.
  virtual void AddSharePath(const std::string& /*path*/) {}
  virtual void RemoveSharePath(const std::string& /*path*/) {}
  virtual void RefreshCloudNow() {}

  virtual void StartAtLogOn(bool /*on*/) {}
};

// The defaults plus the system's start-at-log-on entry.
class SystemSettingsSideEffects : public SettingsSideEffects {
 public:
  void StartAtLogOn(bool on) override;
};

}  // namespace hw
