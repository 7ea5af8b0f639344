// TfrmSetting: the settings dialog without widgets. Holds the dialog's fields
// (Form) and runs everything done with them: loading at start-up, validating,
// applying to the records, saving the settings file, cancelling edits, and the
// main window's network menu choices. Not thread-safe: the interface thread
// owns it. The records and NetworkModeInfo must exist while it is used.
#pragma once

#include <optional>
#include <string>

#include "core/settings/setting_form.h"
#include "core/settings/setting_validation.h"
#include "core/settings/settings_side_effects.h"

namespace hw {

inline constexpr const char* kRestartNetworkQuestion = "Are you sure to restart network?";

struct TSettingApplyResult {
  std::optional<TSettingValidation> Invalid;  // set: nothing was applied
  bool Saved = false;                         // the settings file was written

  bool Applied() const { return !Invalid.has_value(); }
};

class TfrmSetting {
 public:
  explicit TfrmSetting(SettingsSideEffects& effects) : effects_(effects) {}

  TSettingForm Form;

  // Start-up: LoadIni, SetFirstApplySettings, LoadNetworkMode.
  void LoadAtStartup();

  void LoadIni();
  void SetFirstApplySettings();
  // Enters the stored network mode and marks it in the form and records;
  // writes nothing and restarts nothing.
  void LoadNetworkMode();

  std::optional<TSettingValidation> Validate() const { return ValidateSettingForm(Form); }
  void SetApplySettings();
  // Writes the dialog's groups, keeping every other section; false if the file
  // could not be written.
  bool SaveIni();
  void SetCancelSettings();

  // The dialog's Apply (and OK with pending changes): validate, apply, save,
  // refresh the password fields, tell the group.
  TSettingApplyResult Apply();

  // The main window's remote-network menu. Choosing the mode already in use
  // asks kRestartNetworkQuestion first. False when nothing changed.
  bool ChooseLanNetwork();
  bool ChooseAccount(const std::string& account_name);
  bool ChooseInternet(const std::string& domain, const std::string& port);

  // "Don't show this message again" on the exit confirmation: stored at once;
  // the record and the form keep their values for this run.
  static bool SaveExitConfirmationOff();

 private:
  void SelectLanInForm();

  SettingsSideEffects& effects_;
};

}  // namespace hw
