/*
 * Keeps backup statuses consistent from a file up through its folders and posts each change to the
 * views. RefreshFile derives a file's status and stores it with SetBackupStatus, so the parent's
 * counts move with it. It then hands the parent to RollUp, which re-derives folders upward from
 * their per-status counts. Each changed node is posted to the views, depending on what the view
 * currently selects.
 */
#include "backup/backup_status_rollup.h"

#include <memory>
#include <string>

#include "backup/backup_area_hooks.h"
#include "backup/backup_face_infos.h"
#include "backup/backup_info_read.h"
#include "backup/backup_posts.h"
#include "backup/backup_view_model.h"

namespace hw::BackupStatusRollUp {

namespace {

void ShowFolderStatus(TBackupPathInfo& item, TBackupFolderInfo& folder) {
  const bool is_root = folder.Parent == nullptr;
  const std::string_view word = BackupStatusText(folder.BackupStatus);
  // The cloud-info upgrade runs only when the item's root changes into Completed.
  if (is_root && folder.BackupStatus == TBackupStatus::Completed) BackupHooks().UpgradeCloudInfo();
  const std::string path = MyBackupInfoRead::NodePath(item, folder);
  const std::string_view type = is_root ? std::string_view(item.PathType) : BackupPathType::Folder;
  // An item not found on disk yet (or any more) keeps its item icon; enabling it shows the tree's status.
  if (!is_root || item.BackupPathStatus == BackupPathStatus::Normal) {
    BackupPost::Face(std::make_unique<TBackupTvIconInfo>(path, BackupUtil::getNodeHint(word),
                                                         BackupUtil::getNodeIcon(type, word)));
  }
  // IsSelectedChild is true when the folder's parent is selected, that is, when the folder is a
  // row of the listed folder. An Empty status shows as blank.
  if (IsSelectedChild(path)) {
    const std::string shown = folder.BackupStatus == TBackupStatus::Empty ? std::string() : std::string(word);
    BackupPost::Face(std::make_unique<TBackupLvStatusInfo>(path, true, shown, std::string(word), std::string()));
  }
}

void ShowFileStatus(TBackupPathInfo& item, TBackupFileInfo& file) {
  const std::string path = MyBackupInfoRead::NodePath(item, file);
  // A file is posted when it is a row of the listed folder or is itself the selection. The copy
  // column shows its loaded-copy count.
  if (!IsSelectedChild(path) && !IsSelectedPath(path)) return;
  BackupPost::Face(std::make_unique<TBackupLvStatusInfo>(path, false, MyBackupInfoRead::ReadShowBackupStatus(file),
                                                         std::string(BackupStatusText(file.BackupStatus)),
                                                         std::to_string(file.LoadedCount())));
}

}  // namespace

void RefreshFile(TBackupPathInfo& item, TBackupFileInfo& file) {
  const TBackupStatus status = MyBackupInfoRead::ReadBackupStatus(file, item.CopyCount);
  if (status != file.BackupStatus) {
    SetBackupStatus(file, status);
    ShowFileStatus(item, file);
  }
  RollUp(item, file.Parent);
}

void RollUp(TBackupPathInfo& item, TBackupFolderInfo* folder) {
  while (folder != nullptr) {
    const TBackupStatus status = folder->ChildrenStatus();
    // An unchanged folder leaves its parent's counts unchanged, so nothing above it can change and
    // the walk stops.
    if (status == folder->BackupStatus) return;
    SetBackupStatus(*folder, status);
    ShowFolderStatus(item, *folder);
    folder = folder->Parent;
  }
}

}  // namespace hw::BackupStatusRollUp
