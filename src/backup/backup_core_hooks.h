// The hooks network backup installs for itself: those whose other side exists
// already (the client heartbeat). The app derives from this class to add the
// transfer engine's side (QueueBackupUpload, TransferJobOnline, ...) and
// installs its object with SetBackupAreaHooks. Thread-safe.
#pragma once

#include "backup/backup_area_hooks.h"

namespace hw {

class TCoreBackupHooks : public BackupAreaHooks {
 public:
  void UpgradeCloudInfo() override;
};

}  // namespace hw
