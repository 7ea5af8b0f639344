// What the peer registry reports of the cloud store: the bytes of the copies
// kept here, read from MyCloudFileInfo; every other figure comes from the
// source it wraps (the backup area's). Thread-safe; reports 0 while the model
// does not exist.
#pragma once

#include "net/registry/pc_cloud_report_source.h"

namespace hw {

class TCloudReportSource : public PcCloudReportSource {
 public:
  // `others` must outlive this source.
  explicit TCloudReportSource(const PcCloudReportSource& others) : others_(others) {}

  std::int64_t CloudUsedSpace() const override;
  std::int64_t BackupCopySpace() const override { return others_.BackupCopySpace(); }
  std::vector<TNetPcBackupPathInfo> BackupPaths() const override { return others_.BackupPaths(); }
  bool IsShareFile() const override { return others_.IsShareFile(); }

 private:
  const PcCloudReportSource& others_;
};

}  // namespace hw
