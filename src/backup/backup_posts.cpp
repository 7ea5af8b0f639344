/*
 * Each function hands its command to one global queue, testing that queue's pointer first: a
 * command posted while the pointer is null is dropped, never dereferenced.
 */
#include "backup/backup_posts.h"

#include "backup/backup_board_info.h"
#include "backup/my_backup_file_info.h"
#include "core/fronts/core_fronts.h"

namespace hw::BackupPost {

void Model(ChangePtr command) {
  if (MyBackupFileInfo != nullptr) MyBackupFileInfo->AddChange(std::move(command));
}

void ModelFront(ChangePtr command) {
  // Same model queue as Model; InsertChange instead of AddChange puts the command at the front.
  if (MyBackupFileInfo != nullptr) MyBackupFileInfo->InsertChange(std::move(command));
}

void Xml(ChangePtr command) {
  if (MyBackupXmlWrite != nullptr) MyBackupXmlWrite->AddChange(std::move(command));
}

void Face(ChangePtr command) {
  if (MyBackupFileFace != nullptr) MyBackupFileFace->AddChange(std::move(command));
}

void Board(ChangePtr command) {
  if (MyBackupBoardInfo != nullptr) MyBackupBoardInfo->AddChange(std::move(command));
}

void MainForm(ChangePtr command) {
  if (MyMainFormFace != nullptr) MyMainFormFace->AddChange(std::move(command));
}

}  // namespace hw::BackupPost
