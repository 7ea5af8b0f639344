/*
 * Answers the transfer handlers' questions about this computer's backup items, giving false or an
 * empty password without a backup model. ItemExists takes the model's data lock itself around the
 * lookup.
 */
#include "transfer/upload/backup_item_reads.h"

#include "backup/backup_info_read.h"
#include "backup/my_backup_file_info.h"

namespace hw::BackupItemReads {

bool ItemExists(const std::string& path) {
  if (MyBackupFileInfo == nullptr) return false;
  auto guard = MyBackupFileInfo->LockData();
  return MyBackupInfoRead::ReadBackupPathInfo(*MyBackupFileInfo, path) != nullptr;
}

bool IsBackupFile(const std::string& path) {
  return MyBackupFileInfo != nullptr && MyBackupFileInfo->ReadIsExistFile(path);
}

std::string Password(const std::string& path) {
  return MyBackupFileInfo != nullptr ? MyBackupFileInfo->ReadPassword(path) : std::string();
}

}  // namespace hw::BackupItemReads
