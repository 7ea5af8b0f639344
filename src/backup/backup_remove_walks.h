// The walks of the backup model over many files: telling holders to delete
// their copies of a path that leaves the model, and dropping one holder's
// copies below a path. The model command takes a snapshot under the data lock
// and hands it to the model's worker, which walks it without the lock (and
// gives way now and then), so the model's queue is never held up by a large
// tree. Not thread-safe on their own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backup/my_backup_file_info.h"
#include "core/file_tree/temp_backup_info.h"

namespace hw {

// A snapshot of one file or one folder tree, with each file's copies.
struct TBackupCopySnapshot {
  std::string FullPath;
  std::optional<TTempBackupFileInfo> File;
  std::optional<TTempBackupFolderInfo> Folder;
};

// Posted before the nodes of FullPath are removed: every holder of a complete
// or interrupted copy below it gets a remove notice; interrupted uploads are
// withdrawn.
class TBackupFileRemoveNotifyInfo : public TBackupChangeInfo {
 public:
  explicit TBackupFileRemoveNotifyInfo(std::string full_path) : FullPath(std::move(full_path)) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FullPath;
};

// The walk behind TBackupFileRemoveNotifyInfo.
class TRemoveBackupHandle : public TChangeInfo {
 public:
  TRemoveBackupHandle(std::string path_type, TBackupCopySnapshot snapshot)
      : PathType(std::move(path_type)), Snapshot(std::move(snapshot)) {}
  void Update() override;

  std::string PathType;  // "File" or "Folder"
  TBackupCopySnapshot Snapshot;
};

// A holder removed its copies below FilePath: the model drops them.
class TBackupFolderCopyRemoveInfo : public TBackupChangeInfo {
 public:
  TBackupFolderCopyRemoveInfo(std::string file_path, std::string copy_owner)
      : FilePath(std::move(file_path)), CopyOwner(std::move(copy_owner)) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FilePath;
  std::string CopyOwner;
};

// The walk behind TBackupFolderCopyRemoveInfo.
class TBackupFolderCopyRemoveWalk : public TChangeInfo {
 public:
  TBackupFolderCopyRemoveWalk(std::string copy_owner, std::vector<TBackupCopySnapshot> snapshots)
      : CopyOwner(std::move(copy_owner)), Snapshots(std::move(snapshots)) {}
  void Update() override;

  std::string CopyOwner;
  std::vector<TBackupCopySnapshot> Snapshots;
};

// A deep snapshot of the file or folder at `path`, or nothing.
std::optional<TBackupCopySnapshot> TakeCopySnapshot(const TMyBackupFileInfo& model, const std::string& path);

}  // namespace hw
