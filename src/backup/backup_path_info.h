// One backup item of the model: what the user chose, its settings, its state,
// the mirror tree below it and the space its complete copies take per holder.
// Owned by the backup model and changed only under its data lock; not thread-safe.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "backup/backup_tree.h"
#include "backup/backup_words.h"

namespace hw {

struct TBackupPathCopyOwner {
  std::string PcID;
  std::int64_t OwnerSpace = 0;  // bytes of this item's complete copies on that computer
  std::int32_t OwnerFileCount = 0;
};

class TBackupPathInfo {
 public:
  // A new item: "Loading", an empty tree whose root is named after the path
  // ("File" items get a single-file root), no owners.
  TBackupPathInfo(std::string full_path, std::string path_type);

  bool IsFileItem() const { return PathType == BackupPathType::File; }
  // The separator of the item's own path form ("/" here, "\" for Windows paths).
  char Separator() const { return separator_; }
  // Bytes of complete copies on every holder.
  std::int64_t OwnerSpaceTotal() const;

  std::string FullPath;
  std::string PathType;
  bool IsEncrypt = false;
  std::string Password;  // plain text in memory only
  std::string PasswordHint;
  std::int32_t CopyCount = 0;
  std::string BackupPathStatus{BackupPathStatus::Loading};
  std::int64_t FolderSpace = 0;
  std::int32_t FileCount = 0;
  bool IsNotEnoughPc = false;
  std::unique_ptr<TBackupFolderInfo> BackupFolderInfo;
  std::map<std::string, TBackupPathCopyOwner> BackupPathCopyOwnerHash;

 private:
  char separator_;
};

}  // namespace hw
