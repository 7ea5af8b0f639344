// The process-wide settings records, reachable by name from every area. The
// app points them at records it owns (TSettingRecords) from the first creation
// step to the last shutdown step; tests do the same with local ones. The
// pointers themselves are set once before other threads start and cleared
// after they stop; the records they point at are thread-safe.
#pragma once

#include <stdexcept>

#include "core/settings/cloud_safe_setting_info.h"
#include "core/settings/remote_network_setting_info.h"
#include "core/settings/setting_records.h"
#include "core/settings/share_setting_info.h"

namespace hw {

inline TPcSettingInfo* PcSettingInfo = nullptr;
inline TTransferSettingInfo* TransferSettingInfo = nullptr;
inline TTransferSafeSettingInfo* TransferSafeSettingInfo = nullptr;
inline TBackupFileSafeSettingInfo* BackupFileSafeSettingInfo = nullptr;
inline TSyncTimeSettingInfo* SyncTimeSettingInfo = nullptr;
inline TBackupFileEncryptSettingInfo* BackupFileEncryptSettingInfo = nullptr;
inline TShareSettingInfo* ShareSettingInfo = nullptr;
inline TCloudSafeSettingInfo* CloudSafeSettingInfo = nullptr;
inline TFileVisibleSettingInfo* FileVisibleSettingInfo = nullptr;
inline TApplicationSettingInfo* ApplicationSettingInfo = nullptr;
inline TFileReceiveSettingInfo* FileReceiveSettingInfo = nullptr;
inline TFileSearchDownSettingInfo* FileSearchDownSettingInfo = nullptr;
inline TStandardNetworkSettingInfo* StandardNetworkSettingInfo = nullptr;
inline TAdvanceNetworkSettingInfo* AdvanceNetworkSettingInfo = nullptr;

// The record behind a singleton; a missing one is a wiring fault, not a state.
template <class Record>
Record& RequireSetting(Record* record) {
  if (record == nullptr) throw std::logic_error("settings record used before it was created");
  return *record;
}

// Owns the 14 records and points the singletons at them for its lifetime.
// Only one may exist at a time.
class TSettingRecords {
 public:
  TSettingRecords();
  ~TSettingRecords();
  TSettingRecords(const TSettingRecords&) = delete;
  TSettingRecords& operator=(const TSettingRecords&) = delete;

  TPcSettingInfo Pc;
  TTransferSettingInfo Transfer;
  TTransferSafeSettingInfo TransferSafe;
  TBackupFileSafeSettingInfo BackupFileSafe;
  TSyncTimeSettingInfo SyncTime;
  TBackupFileEncryptSettingInfo BackupFileEncrypt;
  TShareSettingInfo Share;
  TCloudSafeSettingInfo CloudSafe;
  TFileVisibleSettingInfo FileVisible;
  TApplicationSettingInfo Application;
  TFileReceiveSettingInfo FileReceive;
  TFileSearchDownSettingInfo FileSearchDown;
  TStandardNetworkSettingInfo StandardNetwork;
  TAdvanceNetworkSettingInfo AdvanceNetwork;
};

}  // namespace hw
