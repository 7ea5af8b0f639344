// The window's saved layout: section "frmMainForm" of the settings file, read
// when the window is created and written when it is destroyed. Plain values
// and free functions; the caller serialises access to the settings file.
#pragma once

#include <string>

#include "core/settings/settings_file.h"
#include "ui/shell/logic/main_form_pages.h"

namespace hw {

namespace main_form_keys {
inline constexpr const char* kSection = "frmMainForm";
inline constexpr const char* kSaveAsPath = "SaveAsPath";
inline constexpr const char* kPage = "nbMainForm";
inline constexpr const char* kBackupTab = "PcBackup";
inline constexpr const char* kFileTransferTab = "PcFileTransfer";
inline constexpr const char* kSendOnlineOnly = "tbtnFileSendOnline";
inline constexpr const char* kCloudShowType = "tbtnCloudShowType";
}  // namespace main_form_keys

struct TMainFormLayout {
  std::string SaveAsPath;
  MainPage Page = MainPage::Backup;
  int BackupTab = 0;        // 0 network, 1 local
  int FileTransferTab = 0;
  bool SendOnlineOnly = true;
  std::string CloudShowType = "Online";  // "Online", "MyBackup", "OnlineAndMyBackup", "All"

  bool operator==(const TMainFormLayout&) const = default;
};

// Missing or unusable values read as their defaults.
TMainFormLayout ReadMainFormLayout(const TSettingsIni& ini);
void WriteMainFormLayout(TSettingsIni& ini, const TMainFormLayout& layout);

// Reads the settings file at `path` (a missing file gives the defaults).
TMainFormLayout LoadMainFormLayout(const std::string& path);
// Read-modify-write under the settings file lock, keeping every other section.
bool SaveMainFormLayout(const std::string& path, const TMainFormLayout& layout);

}  // namespace hw
