// What the peer registry reports of this computer's backups: the space its
// complete copies take on others and its items with their holders, read from
// the backup model. Thread-safe (locked model reads); reports nothing while
// the model does not exist.
#pragma once

#include "net/registry/pc_cloud_report_source.h"

namespace hw {

class TBackupCloudReportSource : public PcCloudReportSource {
 public:
  std::int64_t BackupCopySpace() const override;
  std::vector<TNetPcBackupPathInfo> BackupPaths() const override;
};

}  // namespace hw
