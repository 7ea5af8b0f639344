/*
 * The Enter functions only replace the value in NetworkModeInfo, and the SaveEnter functions only
 * write SelectedMode and SelectStr to the settings file. Neither calls the other, so a caller that
 * wants both calls each, as TfrmSetting's Choose methods do.
 */
#include "core/settings/network_mode_change_util.h"

#include "core/settings/network_mode.h"
#include "core/settings/settings_file.h"
#include "core/settings/settings_singletons.h"
#include "core/util/app_paths.h"

namespace hw {

namespace {

bool SaveNetworkMode(const std::string& mode, const std::string& select_str) {
  // Held from reading to saving, so the two keys are written as one change for other holders of
  // the lock.
  auto file_lock = LockSettingsFile();
  TSettingsIni ini(MyIniFile::getIniFilePath());
  ini.WriteString(kNetworkModeSection, kSelectedModeKey, mode);
  ini.WriteString(kNetworkModeSection, kSelectStrKey, select_str);
  return ini.Save();
}

}  // namespace

namespace NetworkModeChangeUtil {

void EnterLan() { RequireSetting(NetworkModeInfo).set(TLanNetworkMode{}); }

void EnterStandard(const std::string& account_name, const std::string& password) {
  RequireSetting(NetworkModeInfo).set(TStandardNetworkMode{account_name, password});
}

void EnterAdvance(const std::string& domain, const std::string& port) {
  RequireSetting(NetworkModeInfo).set(TAdvanceNetworkMode{domain, port});
}

// LAN stores an empty SelectStr.
bool SaveEnterLan() { return SaveNetworkMode(kSelectedModeLocal, ""); }

bool SaveEnterStandard(const std::string& account_name) {
  // Only the name is stored; the password is found again in the account list when the file is
  // loaded.
  return SaveNetworkMode(kSelectedModeStandard, account_name);
}

bool SaveEnterAdvance(const std::string& domain, const std::string& port) {
  // Stored as, for example, "host : 8080", the form ParseInternetAddressText reads back.
  return SaveNetworkMode(kSelectedModeAdvance, InternetAddressText(domain, port));
}

}  // namespace NetworkModeChangeUtil

}  // namespace hw
