// TSetCancelHandle: puts the records' values back into the settings form,
// discarding edits that were not applied. Not thread-safe.
#pragma once

#include "core/settings/setting_form.h"
#include "core/settings/setting_group_handler.h"

namespace hw {

class TSetCancelHandle : public TSettingGroupHandler {
 public:
  explicit TSetCancelHandle(TSettingForm& form) : Form(form) {}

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

  TSettingForm& Form;
};

}  // namespace hw
