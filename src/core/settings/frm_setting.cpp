/*
 * Runs the settings dialog's work on its TSettingForm. Start-up loads the file into the form,
 * clamps it, applies it as a first apply and then enters the stored network mode. Apply validates,
 * applies and saves, and the Choose methods switch mode from the menu. Every mode change keeps
 * four things in step: the form's list selections, the record selections through
 * RemoteNetworkSettingUtil, NetworkModeInfo and the menu mark through effects_.
 */
#include "core/settings/frm_setting.h"

#include <exception>
#include <variant>

#include "core/settings/network_mode.h"
#include "core/settings/network_mode_change_util.h"
#include "core/settings/remote_network_setting_util.h"
#include "core/settings/setting_apply_handlers.h"
#include "core/settings/setting_cancel_handler.h"
#include "core/settings/setting_ini_handlers.h"
#include "core/settings/setting_ini_keys.h"
#include "core/settings/settings_file.h"
#include "core/settings/settings_singletons.h"
#include "core/util/app_paths.h"

namespace hw {

void TfrmSetting::LoadAtStartup() {
  // Order matters: LoadNetworkMode looks the stored selection up in Form.lvStandard and
  // Form.lvAdvance, so the form must be loaded first.
  LoadIni();
  SetFirstApplySettings();
  LoadNetworkMode();
}

void TfrmSetting::LoadIni() {
  TSettingsIni ini(MyIniFile::getIniFilePath());
  TFormSettingLoadIni(ini, Form).Update();
}

void TfrmSetting::SetFirstApplySettings() {
  // Clamped before the handler copies the form into the records, so the records only ever get the
  // clamped values.
  ClampSettingForm(Form);
  TSetFirstApplyHandle(Form, effects_).Update();
}

void TfrmSetting::SelectLanInForm() {
  // Empty names match nothing, so both form lists end with no selection, which is how the form
  // shows LAN.
  SelectAccount(Form.lvStandard, "");
  SelectInternet(Form.lvAdvance, "", "");
}

void TfrmSetting::LoadNetworkMode() {
  TSettingsIni ini(MyIniFile::getIniFilePath());
  // A file without the section or key reads as Local and so starts in LAN.
  const std::string mode = ini.ReadString(kNetworkModeSection, kSelectedModeKey, kSelectedModeLocal);
  const std::string select_str = ini.ReadString(kNetworkModeSection, kSelectStrKey, "");

  // A selection naming an entry that is no longer listed falls back to LAN,
  // so the mode in use is always one the dialog shows.
  if (mode == kSelectedModeStandard) {
    // For example, SelectedMode=Standard with SelectStr naming an account that is no longer in
    // lvStandard finds nothing and ends in the LAN branch below.
    if (const auto account = FindAccount(Form.lvStandard, select_str)) {
      SelectAccount(Form.lvStandard, account->AccountName);
      SelectInternet(Form.lvAdvance, "", "");
      RemoteNetworkSettingUtil::SetStandardSelected(account->AccountName);
      // The password comes from the form's entry, because SelectStr stores only the name.
      NetworkModeChangeUtil::EnterStandard(account->AccountName, account->Password);
      effects_.NetworkMenuMarkAccount(account->AccountName);
      return;
    }
  } else if (mode == kSelectedModeAdvance) {
    // SelectStr holds "domain : port". Text that does not parse gives no address and also falls
    // back to LAN.
    const auto address = ParseInternetAddressText(select_str);
    if (address && FindInternet(Form.lvAdvance, address->Domain, address->Port)) {
      SelectAccount(Form.lvStandard, "");
      SelectInternet(Form.lvAdvance, address->Domain, address->Port);
      RemoteNetworkSettingUtil::SetAdvanceSelected(address->Domain, address->Port);
      NetworkModeChangeUtil::EnterAdvance(address->Domain, address->Port);
      effects_.NetworkMenuMarkInternet(address->Domain, address->Port);
      return;
    }
  }
  // Reached for Local, for an unknown mode word and for any stale selection.
  SelectLanInForm();
  RemoteNetworkSettingUtil::SetLanSelected();
  NetworkModeChangeUtil::EnterLan();
  effects_.NetworkMenuMarkLan();
}

void TfrmSetting::SetApplySettings() {
  ClampSettingForm(Form);
  TSetApplyHandle(Form, effects_).Update();
}

bool TfrmSetting::SaveIni() {
  try {
    // The lock covers the whole read, write and save, so other holders of the lock cannot
    // interleave their writes with this one.
    auto file_lock = LockSettingsFile();
    TSettingsIni ini(MyIniFile::getIniFilePath());
    TFormSettingSaveIni(ini, Form).Update();
    return ini.Save();
  } catch (const std::exception&) {
    return false;  // no cipher key: never write secrets in a form others could read
  }
}

void TfrmSetting::SetCancelSettings() { TSetCancelHandle(Form).Update(); }

TSettingApplyResult TfrmSetting::Apply() {
  TSettingApplyResult result;
  // On a validation failure nothing is applied or saved, and Saved stays false.
  result.Invalid = Validate();
  if (result.Invalid) return result;
  SetApplySettings();
  // The records are already applied even when saving fails. Callers see the two outcomes
  // separately, through Applied() and Saved.
  result.Saved = SaveIni();
  // After applying, both fields of each password pair hold the same text.
  Form.edtEncRetypePassword = Form.edtEncPassword;
  Form.edtIvRetypePassword = Form.edtIvPassword;
  // Runs whether or not the file was saved.
  effects_.UpgradeCloudInfo();
  return result;
}

bool TfrmSetting::ChooseLanNetwork() {
  // The user is asked only when LAN is already in use. Declining returns before anything changes.
  const bool in_use = std::holds_alternative<TLanNetworkMode>(RequireSetting(NetworkModeInfo).get());
  if (in_use && !effects_.ConfirmRestartNetwork(kRestartNetworkQuestion)) return false;
  // Order: the mode value first, then the form and record selections, the file and the menu, and
  // the restart last so the network comes back in the new mode.
  NetworkModeChangeUtil::EnterLan();
  SelectLanInForm();
  RemoteNetworkSettingUtil::SetLanSelected();
  NetworkModeChangeUtil::SaveEnterLan();
  effects_.NetworkMenuMarkLan();
  effects_.RestartNetwork();
  return true;
}

bool TfrmSetting::ChooseAccount(const std::string& account_name) {
  // An account missing from the records returns false before anything is asked. Its password comes
  // from the record.
  const auto account = RequireSetting(StandardNetworkSettingInfo).getAccount(account_name);
  if (!account) return false;
  const TNetworkModeInfo current = RequireSetting(NetworkModeInfo).get();
  const auto* standard = std::get_if<TStandardNetworkMode>(&current);
  // The account in use is matched by name only.
  const bool in_use = standard != nullptr && standard->AccountName == account_name;
  if (in_use && !effects_.ConfirmRestartNetwork(kRestartNetworkQuestion)) return false;
  NetworkModeChangeUtil::EnterStandard(account->AccountName, account->Password);
  SelectAccount(Form.lvStandard, account_name);
  SelectInternet(Form.lvAdvance, "", "");
  RemoteNetworkSettingUtil::SetStandardSelected(account_name);
  NetworkModeChangeUtil::SaveEnterStandard(account_name);
  effects_.NetworkMenuMarkAccount(account_name);
  effects_.RestartNetwork();
  return true;
}

bool TfrmSetting::ChooseInternet(const std::string& domain, const std::string& port) {
  if (!RequireSetting(AdvanceNetworkSettingInfo).getInternet(domain, port)) return false;
  const TNetworkModeInfo current = RequireSetting(NetworkModeInfo).get();
  const auto* advance = std::get_if<TAdvanceNetworkMode>(&current);
  // An address counts as in use only when both domain and port match.
  const bool in_use = advance != nullptr && advance->InternetName == domain && advance->Port == port;
  if (in_use && !effects_.ConfirmRestartNetwork(kRestartNetworkQuestion)) return false;
  NetworkModeChangeUtil::EnterAdvance(domain, port);
  SelectAccount(Form.lvStandard, "");
  SelectInternet(Form.lvAdvance, domain, port);
  RemoteNetworkSettingUtil::SetAdvanceSelected(domain, port);
  NetworkModeChangeUtil::SaveEnterAdvance(domain, port);
  effects_.NetworkMenuMarkInternet(domain, port);
  effects_.RestartNetwork();
  return true;
}

bool TfrmSetting::SaveExitConfirmationOff() {
  auto file_lock = LockSettingsFile();
  TSettingsIni ini(MyIniFile::getIniFilePath());
  ini.WriteBool(setting_keys::kFormSection, setting_keys::kShowAppExistDialog, false);
  // The record and the form keep their old value; only the file changes.
  return ini.Save();
}

}  // namespace hw
