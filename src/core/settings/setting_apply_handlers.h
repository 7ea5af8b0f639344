// Applying the settings form to the records, group by group, with each group's
// side effects. The first apply at start-up fills the records without the
// side effects that only a change by the user calls for, and never restarts
// the network; a later apply restarts it once at the end if any group asked.
// Not thread-safe; runs on the interface thread.
#pragma once

#include "core/settings/setting_form.h"
#include "core/settings/setting_group_handler.h"
#include "core/settings/settings_side_effects.h"

namespace hw {

class TSetApplyHandleBase : public TSettingGroupHandler {
 public:
  const bool IsFirstApply;
  bool IsRestartNetwork = false;

 protected:
  TSetApplyHandleBase(const TSettingForm& form, SettingsSideEffects& effects, bool is_first_apply)
      : IsFirstApply(is_first_apply), Form(form), Effects(effects) {}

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

  const TSettingForm& Form;
  SettingsSideEffects& Effects;
};

class TSetFirstApplyHandle : public TSetApplyHandleBase {
 public:
  TSetFirstApplyHandle(const TSettingForm& form, SettingsSideEffects& effects)
      : TSetApplyHandleBase(form, effects, true) {}
};

class TSetApplyHandle : public TSetApplyHandleBase {
 public:
  TSetApplyHandle(const TSettingForm& form, SettingsSideEffects& effects)
      : TSetApplyHandleBase(form, effects, false) {}

 protected:
  void AfterGroups() override;
};

}  // namespace hw
