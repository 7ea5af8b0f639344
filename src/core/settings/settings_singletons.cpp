/*
 * Ties the process-wide record pointers to one owning object's lifetime: construction points every
 * singleton at a member, and destruction clears them all.
 */
#include "core/settings/settings_singletons.h"

namespace hw {

TSettingRecords::TSettingRecords() {
  // PcSettingInfo alone marks a live owner; a second owner throws before any pointer is changed.
  if (PcSettingInfo != nullptr) throw std::logic_error("settings records created twice");
  PcSettingInfo = &Pc;
  TransferSettingInfo = &Transfer;
  TransferSafeSettingInfo = &TransferSafe;
  BackupFileSafeSettingInfo = &BackupFileSafe;
  SyncTimeSettingInfo = &SyncTime;
  BackupFileEncryptSettingInfo = &BackupFileEncrypt;
  ShareSettingInfo = &Share;
  CloudSafeSettingInfo = &CloudSafe;
  FileVisibleSettingInfo = &FileVisible;
  ApplicationSettingInfo = &Application;
  FileReceiveSettingInfo = &FileReceive;
  FileSearchDownSettingInfo = &FileSearchDown;
  StandardNetworkSettingInfo = &StandardNetwork;
  AdvanceNetworkSettingInfo = &AdvanceNetwork;
}

// Every pointer is cleared, so later RequireSetting calls throw instead of reaching destroyed
// records.
TSettingRecords::~TSettingRecords() {
  PcSettingInfo = nullptr;
  TransferSettingInfo = nullptr;
  TransferSafeSettingInfo = nullptr;
  BackupFileSafeSettingInfo = nullptr;
  SyncTimeSettingInfo = nullptr;
  BackupFileEncryptSettingInfo = nullptr;
  ShareSettingInfo = nullptr;
  CloudSafeSettingInfo = nullptr;
  FileVisibleSettingInfo = nullptr;
  ApplicationSettingInfo = nullptr;
  FileReceiveSettingInfo = nullptr;
  FileSearchDownSettingInfo = nullptr;
  StandardNetworkSettingInfo = nullptr;
  AdvanceNetworkSettingInfo = nullptr;
}

}  // namespace hw
