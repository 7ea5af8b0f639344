/*
 * Feeds the cloud report from the global backup model: its copy space and item paths, or 0 and an
 * empty list while no model exists.
 */
#include "backup/backup_cloud_report_source.h"

#include "backup/backup_snapshot_reads.h"
#include "backup/my_backup_file_info.h"

namespace hw {

std::int64_t TBackupCloudReportSource::BackupCopySpace() const {
  return MyBackupFileInfo != nullptr ? MyBackupFileInfo->ReadBackupSpace() : 0;
}

std::vector<TNetPcBackupPathInfo> TBackupCloudReportSource::BackupPaths() const {
  return MyBackupFileInfo != nullptr ? TFindBackupPathInfo::get(*MyBackupFileInfo) : std::vector<TNetPcBackupPathInfo>{};
}

}  // namespace hw
