#include "app/core_settings_effects.h"

#include "backup/backup_settings_effects.h"
#include "net/cycle/master_thread.h"
#include "net/identity/pc_info.h"
#include "net/route/my_client.h"

namespace hw {

void TCoreSettingsEffects::RestartNetwork() {
  if (MasterThread != nullptr) MasterThread->RestartNetwork();
}

void TCoreSettingsEffects::SetPcInfo(const TPcSettingValues& pc) {
  if (PcInfo == nullptr) return;
  PcInfo->SetPcInfo(pc.PcID, pc.PcName);
  PcInfo->SetLanInfo(pc.LanIp, pc.LanPort);
}

void TCoreSettingsEffects::ShowSyncTime(int minutes) { BackupSettingsEffects::ShowSyncTime(minutes); }

void TCoreSettingsEffects::RefreshSyncTime() { BackupSettingsEffects::RefreshSyncTime(); }

void TCoreSettingsEffects::UpgradeCloudInfo() {
  if (MyClient != nullptr) MyClient->UpgradeCloudInfo();
}

}  // namespace hw
