/*
 * Runs the fourteen group handlers in one fixed order, then AfterGroups, so that final step sees
 * every group already handled.
 */
#include "core/settings/setting_group_handler.h"

namespace hw {

void TSettingGroupHandler::Update() {
  HandlePc();
  HandleStandardNetwork();
  HandleAdvanceNetwork();
  HandleTransfer();
  HandleTransferSafe();
  HandleBackupFileSafe();
  HandleSyncTime();
  HandleBackupFileEncrypt();
  HandleShare();
  HandleCloudSafe();
  HandleFileVisible();
  HandleApplication();
  HandleFileReceive();
  HandleFileSearchDown();
  AfterGroups();
}

}  // namespace hw
