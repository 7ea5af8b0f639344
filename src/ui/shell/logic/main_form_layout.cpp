/*
 * Reads and writes the main window's layout in one section of the settings file. Every value read
 * is checked and falls back to a default: a tab outside its range becomes 0, an unknown cloud word
 * becomes "Online". Load and Save hold what LockSettingsFile returns for the whole open and read
 * or write.
 */
#include "ui/shell/logic/main_form_layout.h"

#include <array>
#include <string_view>

namespace hw {

namespace {

namespace k = main_form_keys;

bool IsCloudShowWord(std::string_view word) {
  static constexpr std::array<std::string_view, 4> kWords = {"Online", "MyBackup", "OnlineAndMyBackup", "All"};
  for (std::string_view w : kWords) {
    if (w == word) return true;
  }
  return false;
}

int ReadTab(const TSettingsIni& ini, const char* key, int tab_count) {
  const auto tab = ini.ReadInteger(k::kSection, key, 0);
  // E.g. a stored backup tab of 5 with two tabs reads as 0.
  return tab >= 0 && tab < tab_count ? static_cast<int>(tab) : 0;
}

}  // namespace

TMainFormLayout ReadMainFormLayout(const TSettingsIni& ini) {
  TMainFormLayout layout;
  layout.SaveAsPath = ini.ReadString(k::kSection, k::kSaveAsPath, "");
  layout.Page = ToMainPage(ini.ReadInteger(k::kSection, k::kPage, 0));
  layout.BackupTab = ReadTab(ini, k::kBackupTab, 2);
  layout.FileTransferTab = ReadTab(ini, k::kFileTransferTab, 2);
  layout.SendOnlineOnly = ini.ReadBool(k::kSection, k::kSendOnlineOnly, true);
  const std::string show = ini.ReadString(k::kSection, k::kCloudShowType, "Online");
  // The stored word must match one of the four exactly, case included.
  layout.CloudShowType = IsCloudShowWord(show) ? show : "Online";
  return layout;
}

void WriteMainFormLayout(TSettingsIni& ini, const TMainFormLayout& layout) {
  ini.WriteString(k::kSection, k::kSaveAsPath, layout.SaveAsPath);
  ini.WriteInteger(k::kSection, k::kPage, static_cast<int>(layout.Page));
  ini.WriteInteger(k::kSection, k::kBackupTab, layout.BackupTab);
  ini.WriteInteger(k::kSection, k::kFileTransferTab, layout.FileTransferTab);
  ini.WriteBool(k::kSection, k::kSendOnlineOnly, layout.SendOnlineOnly);
  ini.WriteString(k::kSection, k::kCloudShowType, layout.CloudShowType);
}

TMainFormLayout LoadMainFormLayout(const std::string& path) {
  auto lock = LockSettingsFile();
  TSettingsIni ini(path);
  return ReadMainFormLayout(ini);
}

bool SaveMainFormLayout(const std::string& path, const TMainFormLayout& layout) {
  auto lock = LockSettingsFile();
  TSettingsIni ini(path);
  WriteMainFormLayout(ini, layout);
  // The result is Save's, passed to the caller unchanged.
  return ini.Save();
}

}  // namespace hw
