/*
 * Forwards each applied setting to the running core's global objects and skips any that is null.
 * Settings applied before the network thread, PcInfo, the client or the cloud control exist
 * therefore have no effect on them.
 */
#include "app/core_settings_effects.h"

#include "backup/backup_settings_effects.h"
#include "cloud/cloud_file_control.h"
#include "net/cycle/master_thread.h"
#include "net/identity/pc_info.h"
#include "net/route/my_client.h"

namespace hw {

void TCoreSettingsEffects::RestartNetwork() {
  if (MasterThread != nullptr) MasterThread->RestartNetwork();
}

void TCoreSettingsEffects::SetPcInfo(const TPcSettingValues& pc) {
  // Without PcInfo neither the identity nor the LAN address is set.
  if (PcInfo == nullptr) return;
  PcInfo->SetPcInfo(pc.PcID, pc.PcName);
  PcInfo->SetLanInfo(pc.LanIp, pc.LanPort);
}

// Both sync-time calls pass straight to the backup area's static effects.
void TCoreSettingsEffects::ShowSyncTime(int minutes) { BackupSettingsEffects::ShowSyncTime(minutes); }

void TCoreSettingsEffects::RefreshSyncTime() { BackupSettingsEffects::RefreshSyncTime(); }

// The counts themselves are read from the settings by the pools.
void TCoreSettingsEffects::SetUploadThreads(int /*count*/) {
  // The count argument is ignored. Without a callback from SetTransferThreadCounts, the change
  // reaches no pool.
  if (apply_thread_counts_) apply_thread_counts_();
}

void TCoreSettingsEffects::SetDownloadThreads(int /*count*/) {
  if (apply_thread_counts_) apply_thread_counts_();
}

void TCoreSettingsEffects::AddSharePath(const std::string& path) {
  if (MyCloudFileControl != nullptr) MyCloudFileControl->AddSharePath(path);
}

void TCoreSettingsEffects::RemoveSharePath(const std::string& path) {
  if (MyCloudFileControl != nullptr) MyCloudFileControl->RemoveSharePath(path);
}

void TCoreSettingsEffects::RefreshCloudNow() {
  if (MyCloudFileControl != nullptr) MyCloudFileControl->RefreshNow();
}

void TCoreSettingsEffects::UpgradeCloudInfo() {
  if (MyClient != nullptr) MyClient->UpgradeCloudInfo();
}

}  // namespace hw
