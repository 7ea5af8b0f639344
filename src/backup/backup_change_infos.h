// The commands of the backup model: items, tree nodes, copies, scans and
// destination passes. Each runs once on the model's handler thread under its
// data lock (TBackupChangeInfo); commands that name a path outside every item,
// or a node that does not exist, do nothing. Not thread-safe on their own.
#pragma once

#include <cstdint>
#include <string>

#include "backup/backup_words.h"
#include "backup/my_backup_file_info.h"
#include "core/util/date_time.h"

namespace hw {

// --- items ---

class TBackupPathAddInfo : public TBackupChangeInfo {
 public:
  TBackupPathAddInfo(std::string full_path, std::string path_type, bool is_encrypt, std::string password,
                     std::string password_hint, int copy_count)
      : FullPath(std::move(full_path)), PathType(std::move(path_type)), IsEncrypt(is_encrypt),
        Password(std::move(password)), PasswordHint(std::move(password_hint)), CopyCount(copy_count) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;

  std::string FullPath;
  std::string PathType;
  bool IsEncrypt;
  std::string Password;
  std::string PasswordHint;
  int CopyCount;
};

class TBackupPathRemoveInfo : public TBackupChangeInfo {
 public:
  explicit TBackupPathRemoveInfo(std::string full_path) : FullPath(std::move(full_path)) {}
  void UpdateBackup(TMyBackupFileInfo& model) override { model.BackupPathInfoHash.erase(FullPath); }
  std::string FullPath;
};

class TBackupPathCopyCountInfo : public TBackupChangeInfo {
 public:
  TBackupPathCopyCountInfo(std::string full_path, int copy_count)
      : FullPath(std::move(full_path)), CopyCount(copy_count) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FullPath;
  int CopyCount;
};

class TBackupPathFolderSpaceInfo : public TBackupChangeInfo {
 public:
  TBackupPathFolderSpaceInfo(std::string full_path, std::int64_t folder_space, std::int32_t file_count)
      : FullPath(std::move(full_path)), FolderSpace(folder_space), FileCount(file_count) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FullPath;
  std::int64_t FolderSpace;
  std::int32_t FileCount;
};

class TBackupPathIsNotEnoughPcInfo : public TBackupChangeInfo {
 public:
  TBackupPathIsNotEnoughPcInfo(std::string full_path, bool is_not_enough_pc)
      : FullPath(std::move(full_path)), IsNotEnoughPc(is_not_enough_pc) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FullPath;
  bool IsNotEnoughPc;
};

// Adds to (creating) or subtracts from (deleting at 0 files) the owner entry
// of the item containing FullPath.
class TBackupPathCopyOwnerAddInfo : public TBackupChangeInfo {
 public:
  TBackupPathCopyOwnerAddInfo(std::string full_path, std::string copy_owner, std::int64_t owner_space,
                              std::int32_t owner_file_count)
      : FullPath(std::move(full_path)), CopyOwner(std::move(copy_owner)), OwnerSpace(owner_space),
        OwnerFileCount(owner_file_count) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FullPath;
  std::string CopyOwner;
  std::int64_t OwnerSpace;
  std::int32_t OwnerFileCount;
};

class TBackupPathCopyOwnerRemoveInfo : public TBackupChangeInfo {
 public:
  TBackupPathCopyOwnerRemoveInfo(std::string full_path, std::string copy_owner, std::int64_t owner_space,
                                 std::int32_t owner_file_count)
      : FullPath(std::move(full_path)), CopyOwner(std::move(copy_owner)), OwnerSpace(owner_space),
        OwnerFileCount(owner_file_count) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FullPath;
  std::string CopyOwner;
  std::int64_t OwnerSpace;
  std::int32_t OwnerFileCount;
};

class TBackupPathCopyOwnerClearInfo : public TBackupChangeInfo {
 public:
  explicit TBackupPathCopyOwnerClearInfo(std::string full_path) : FullPath(std::move(full_path)) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FullPath;
};

// A scan found the item on disk ("Normal") or missing ("NotExist"). Commands,
// so they run in order with the scan findings around them.
class TBackupPathEnableInfo : public TBackupChangeInfo {
 public:
  explicit TBackupPathEnableInfo(std::string full_path) : FullPath(std::move(full_path)) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FullPath;
};

class TBackupPathDisableInfo : public TBackupChangeInfo {
 public:
  explicit TBackupPathDisableInfo(std::string full_path) : FullPath(std::move(full_path)) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FullPath;
};

// Hands the path to the destination pass (whole item or one path).
class TBackupPathScanJobInfo : public TBackupChangeInfo {
 public:
  TBackupPathScanJobInfo(std::string full_path, bool is_backup_item)
      : FullPath(std::move(full_path)), IsBackupItem(is_backup_item) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FullPath;
  bool IsBackupItem;
};

// Queues a scan of every item with this scan type.
class TBackupPathScanAndJobnfo : public TBackupChangeInfo {
 public:
  explicit TBackupPathScanAndJobnfo(std::string scan_type) : ScanType(std::move(scan_type)) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string ScanType;
};

// Queues a scan of one path. Posted rather than queued directly, so the scan
// starts only once the model holds what was posted before it (a new item).
class TBackupPathScanRequestInfo : public TBackupChangeInfo {
 public:
  TBackupPathScanRequestInfo(std::string full_path, std::string scan_type)
      : FullPath(std::move(full_path)), ScanType(std::move(scan_type)) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FullPath;
  std::string ScanType;
};

// After a scan: the destination pass, whole-item exactly for item triggers.
class TBackupPathFreeScanJobInfo : public TBackupChangeInfo {
 public:
  TBackupPathFreeScanJobInfo(std::string full_path, std::string scan_type)
      : FullPath(std::move(full_path)), ScanType(std::move(scan_type)) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FullPath;
  std::string ScanType;
};

// Re-derives every file of the item after a copy-count change, then asks for
// a whole-item destination pass.
class TResetCopyCountInfo : public TBackupChangeInfo {
 public:
  explicit TResetCopyCountInfo(std::string full_path) : FullPath(std::move(full_path)) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FullPath;
};

class TBackupXmlReadCompleted : public TBackupChangeInfo {
 public:
  void UpdateBackup(TMyBackupFileInfo& model) override;
};

// --- tree nodes ---

// Creates the node if missing and sets its time (and a file's size); the
// ancestors' totals follow the file's size; the status rolls up.
class TBackupFileAddInfo : public TBackupChangeInfo {
 public:
  TBackupFileAddInfo(std::string full_path, bool is_folder, std::int64_t file_size, DateTime last_write_time)
      : FullPath(std::move(full_path)), IsFolder(is_folder), FileSize(file_size), LastWriteTime(last_write_time) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FullPath;
  bool IsFolder;
  std::int64_t FileSize;
  DateTime LastWriteTime;
};

// Removes the node (for an item path: everything below the root); the
// ancestors lose what the model held for it, floored at 0; the status rolls up.
class TBackupFileRemoveInfo : public TBackupChangeInfo {
 public:
  TBackupFileRemoveInfo(std::string full_path, std::int64_t file_size, std::int32_t file_count)
      : FullPath(std::move(full_path)), FileSize(file_size), FileCount(file_count) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FullPath;
  std::int64_t FileSize;
  std::int32_t FileCount;
};

class TBackupFolderSpaceInfo : public TBackupChangeInfo {
 public:
  TBackupFolderSpaceInfo(std::string full_path, std::int64_t folder_space, std::int32_t file_count)
      : FullPath(std::move(full_path)), FolderSpace(folder_space), FileCount(file_count) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FullPath;
  std::int64_t FolderSpace;
  std::int32_t FileCount;
};

// --- copies ---

class TBackupCopyAddInfo : public TBackupChangeInfo {
 public:
  TBackupCopyAddInfo(std::string file_path, std::string copy_owner, TCopyStatus copy_status)
      : FilePath(std::move(file_path)), CopyOwner(std::move(copy_owner)), CopyStatus(copy_status) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FilePath;
  std::string CopyOwner;
  TCopyStatus CopyStatus;
};

class TBackupCopyRemoveInfo : public TBackupChangeInfo {
 public:
  TBackupCopyRemoveInfo(std::string file_path, std::string copy_owner)
      : FilePath(std::move(file_path)), CopyOwner(std::move(copy_owner)) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FilePath;
  std::string CopyOwner;
};

}  // namespace hw
