// Network backup's hooks into the transfer engine: a chosen holder gets its
// row under "UpPend" and an upload job; a holder back online releases its
// parked jobs; an interrupted upload read from the state file waits parked
// until its holder is online; a withdrawn one is dropped wherever it waits.
// Installed by the core while both areas live; thread-safe.
#pragma once

#include "backup/backup_core_hooks.h"

namespace hw {

class TTransferBackupHooks : public TCoreBackupHooks {
 public:
  void QueueBackupUpload(const TBackupUploadJob& job) override;
  void TransferJobOnline(const std::string& pc_id) override;
  void AddOfflineUpload(const TBackupOfflineUpload& upload) override;
  void RemoveOfflineUpload(const std::string& pc_id, const std::string& path) override;
};

}  // namespace hw
