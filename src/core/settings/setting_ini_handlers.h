// Loading the settings dialog's fields from the settings file and saving them
// back, group by group. The file is held open (in memory) by the handler's
// TSettingsIni for its lifetime; the caller saves it. Not thread-safe.
#pragma once

#include "core/settings/setting_form.h"
#include "core/settings/setting_group_handler.h"
#include "core/settings/settings_file.h"

namespace hw {

class TFormSettingIniHandle : public TSettingGroupHandler {
 protected:
  TFormSettingIniHandle(TSettingsIni& ini, TSettingForm& form) : Ini(ini), Form(form) {}
  TSettingsIni& Ini;
  TSettingForm& Form;
};

// File -> form: missing keys take their defaults, numbers are brought into
// range, undecipherable secrets read as empty.
class TFormSettingLoadIni : public TFormSettingIniHandle {
 public:
  TFormSettingLoadIni(TSettingsIni& ini, TSettingForm& form) : TFormSettingIniHandle(ini, form) {}

 protected:
  void HandlePc() override;
  void HandleStandardNetwork() override;
  void HandleAdvanceNetwork() override;
  void HandleTransfer() override;
  void HandleTransferSafe() override;
  void HandleBackupFileSafe() override;
  void HandleSyncTime() override;
  void HandleBackupFileEncrypt() override;
  void HandleShare() override;
  void HandleCloudSafe() override;
  void HandleFileVisible() override;
  void HandleApplication() override;
  void HandleFileReceive() override;
  void HandleFileSearchDown() override;
  void AfterGroups() override;
};

// Form -> file. Sections of other owners are left as they are.
class TFormSettingSaveIni : public TFormSettingIniHandle {
 public:
  TFormSettingSaveIni(TSettingsIni& ini, TSettingForm& form) : TFormSettingIniHandle(ini, form) {}

 protected:
  void HandlePc() override;
  void HandleStandardNetwork() override;
  void HandleAdvanceNetwork() override;
  void HandleTransfer() override;
  void HandleTransferSafe() override;
  void HandleBackupFileSafe() override;
  void HandleSyncTime() override;
  void HandleBackupFileEncrypt() override;
  void HandleShare() override;
  void HandleCloudSafe() override;
  void HandleFileVisible() override;
  void HandleApplication() override;
  void HandleFileReceive() override;
  void HandleFileSearchDown() override;
};

}  // namespace hw
