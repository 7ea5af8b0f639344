// Where network backup hands work to areas that are built later: the change
// watcher, remove notices, the transfer engine, the client heartbeat and the
// network views. Each default does nothing, except the destination pass,
// which goes to MyBackupJobScanInfo when it exists and otherwise ends at once
// as an empty pass queue would (so the busy state of "Back Up Now" clears).
// The core installs its own hooks as those areas arrive. Implementations must
// be thread-safe: the model, the scanners and the control call them from their
// own threads.
#pragma once

#include <cstdint>
#include <string>

#include "core/util/date_time.h"

namespace hw {

// An upload that broke off part-way and resumes from Position.
struct TBackupOfflineUpload {
  std::string PcID;
  std::string PcName;
  std::string FilePath;
  std::int64_t Position = 0;
  std::int64_t FileSize = 0;
  DateTime FileTime{};
};

// A new copy to send: one upload job to one computer, waiting until it is taken.
struct TBackupUploadJob {
  std::string PcID;
  std::string PcName;
  std::string FilePath;
  std::int64_t FileSize = 0;
  DateTime FileTime{};
};

class BackupAreaHooks {
 public:
  virtual ~BackupAreaHooks() = default;

  // Destination selection: a pass over the whole item or over one path.
  virtual void AddJobScanPath(const std::string& path, bool is_backup_item);
  // Asks the client heartbeat to send this computer's cloud information now.
  virtual void UpgradeCloudInfo() {}

  // Change watching of a folder item.
  virtual void AddWatcher(const std::string& path) { static_cast<void>(path); }
  virtual void RemoveWatcher(const std::string& path) { static_cast<void>(path); }

  // The holder must delete its copies of `path` ("File" or "Folder"): a remove
  // notice, kept until confirmed and sent while the holder is online.
  virtual void NotifyCopyRemove(const std::string& pc_id, const std::string& path, const std::string& path_type) {
    static_cast<void>(pc_id);
    static_cast<void>(path);
    static_cast<void>(path_type);
  }

  // Transfer engine: a new copy's row under "UpPend" ("Waiting", "Backup") and
  // its upload job.
  virtual void QueueBackupUpload(const TBackupUploadJob& job) { static_cast<void>(job); }
  // Transfer engine: the computer is back, its parked jobs may resume.
  virtual void TransferJobOnline(const std::string& pc_id) { static_cast<void>(pc_id); }

  // Transfer engine: an interrupted upload waits (row under "UpPend" and a job)
  // or is withdrawn.
  virtual void AddOfflineUpload(const TBackupOfflineUpload& upload) { static_cast<void>(upload); }
  virtual void RemoveOfflineUpload(const std::string& pc_id, const std::string& path) {
    static_cast<void>(pc_id);
    static_cast<void>(path);
  }

  // The network views: computers holding this computer's copies.
  virtual void MyBackupCloudClear() {}
  virtual void MyBackupCloudAddSpace(const std::string& pc_id, std::int64_t space, std::int32_t file_count) {
    static_cast<void>(pc_id);
    static_cast<void>(space);
    static_cast<void>(file_count);
  }
  virtual void MyBackupCloudRemoveSpace(const std::string& pc_id, std::int64_t space, std::int32_t file_count) {
    static_cast<void>(pc_id);
    static_cast<void>(space);
    static_cast<void>(file_count);
  }
  virtual void HasMyBackupFile(const std::string& pc_id, bool has) {
    static_cast<void>(pc_id);
    static_cast<void>(has);
  }
  virtual void HasMyBackupFileClear() {}

  // The peer registry lists every computer with its backup priority for the
  // properties dialog.
  virtual void ShowPcBackupPriority() {}
};

// The installed hooks, or the defaults.
BackupAreaHooks& BackupHooks();
// Installs `hooks` (null: the defaults again). The object must outlive every
// thread of network backup.
void SetBackupAreaHooks(BackupAreaHooks* hooks);

}  // namespace hw
