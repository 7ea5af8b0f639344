// Figures about this computer that belong to areas built elsewhere (the cloud
// store, the backup items, the shares). The defaults report nothing: zero
// space, no items, no shares. Implementations must be thread-safe: reports
// are built on message and heartbeat threads.
#pragma once

#include <cstdint>
#include <vector>

#include "net/registry/net_pc_records.h"

namespace hw {

class PcCloudReportSource {
 public:
  virtual ~PcCloudReportSource() = default;

  // Bytes of the copies this computer keeps for other computers.
  virtual std::int64_t CloudUsedSpace() const { return 0; }
  // Bytes of this computer's complete copies that others hold, each copy once.
  virtual std::int64_t BackupCopySpace() const { return 0; }
  // This computer's backup items, each with the computers holding its copies.
  virtual std::vector<TNetPcBackupPathInfo> BackupPaths() const { return {}; }
  // Whether this computer shares folders.
  virtual bool IsShareFile() const { return false; }
};

}  // namespace hw
