// Status derivation and roll-up of the backup model: a file's status from its
// copies, each folder's from its children's counts, up to the item's root,
// posting every change to the views. Runs on the model's queue under its data
// lock; not thread-safe on its own.
#pragma once

#include "backup/backup_path_info.h"
#include "backup/backup_tree.h"

namespace hw::BackupStatusRollUp {

// Re-derives the file's status from its loaded copies and the item's copy
// count; a change is stored and rolled up. The parent is re-derived anyway, as
// callers that just added the file need.
void RefreshFile(TBackupPathInfo& item, TBackupFileInfo& file);

// Re-derives `folder` and then its ancestors until one keeps its status.
void RollUp(TBackupPathInfo& item, TBackupFolderInfo* folder);

}  // namespace hw::BackupStatusRollUp
