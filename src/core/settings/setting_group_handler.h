// TSettingGroupHandler: the one pattern behind loading, saving, applying and
// cancelling settings: 14 operations, one per settings group, run by Update in
// a fixed order. Not thread-safe; runs on the interface thread.
#pragma once

namespace hw {

class TSettingGroupHandler {
 public:
  virtual ~TSettingGroupHandler() = default;

  // Groups in order: computer, group accounts, direct addresses, transfer,
  // transfer safety, backup safety, synchronisation, encryption, shared space,
  // cloud security ID, invisibility, application, file receiving, search downloads.
  void Update();

 protected:
  virtual void HandlePc() = 0;
  virtual void HandleStandardNetwork() = 0;
  virtual void HandleAdvanceNetwork() = 0;
  virtual void HandleTransfer() = 0;
  virtual void HandleTransferSafe() = 0;
  virtual void HandleBackupFileSafe() = 0;
  virtual void HandleSyncTime() = 0;
  virtual void HandleBackupFileEncrypt() = 0;
  virtual void HandleShare() = 0;
  virtual void HandleCloudSafe() = 0;
  virtual void HandleFileVisible() = 0;
  virtual void HandleApplication() = 0;
  virtual void HandleFileReceive() = 0;
  virtual void HandleFileSearchDown() = 0;
  // Runs after the last group.
  virtual void AfterGroups() {}
};

}  // namespace hw
