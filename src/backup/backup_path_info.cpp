/*
 * Builds an item with a root node that matches its type, and sums the space of the item's complete
 * copies.
 */
#include "backup/backup_path_info.h"

#include "core/util/file_ops.h"
#include "core/util/path_text.h"

namespace hw {

TBackupPathInfo::TBackupPathInfo(std::string full_path, std::string path_type)
    : FullPath(std::move(full_path)), PathType(std::move(path_type)), separator_(MyFilePath::getSeparator(FullPath)) {
  std::string root_name = MyFileInfo::getFileName(FullPath);
  if (IsFileItem()) {
    BackupFolderInfo = std::make_unique<TRootBackupFileInfo>(std::move(root_name));
  } else {
    BackupFolderInfo = std::make_unique<TBackupFolderInfo>(std::move(root_name));
  }
}

std::int64_t TBackupPathInfo::OwnerSpaceTotal() const {
  std::int64_t total = 0;
  // An item with no owners totals 0.
  for (const auto& [pc_id, owner] : BackupPathCopyOwnerHash) total += owner.OwnerSpace;
  return total;
}

}  // namespace hw
