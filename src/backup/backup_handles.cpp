/*
 * Carries out one backup change by posting commands to the model, state-file (XML) and face queues
 * in a set order, without waiting on any of them. The item add handles share one template: the
 * base Update records the path, posts the model step, a view-table add and the view step, then
 * adds a watcher; the read form overrides the two steps to add space figures, and the add form
 * wraps Update with type detection, settings, XML and a scan request. File handles post model,
 * tree and list-row commands, and copy handles post copy changes, refresh the file's list row and,
 * for complete copies, adjust owner space, progress and cloud space.
 */
#include "backup/backup_handles.h"

#include <algorithm>
#include <memory>

#include "backup/backup_area_hooks.h"
#include "backup/backup_change_infos.h"
#include "backup/backup_face_infos.h"
#include "backup/backup_posts.h"
#include "backup/backup_remove_walks.h"
#include "backup/backup_scan_info.h"
#include "backup/backup_snapshot_reads.h"
#include "backup/backup_view_read_infos.h"
#include "backup/backup_xml.h"
#include "backup/my_backup_file_info.h"
#include "core/settings/settings_singletons.h"
#include "core/util/file_ops.h"
#include "core/util/path_text.h"
#include "platform/file_system.h"

namespace hw {

namespace {

// A folder gets a list row only as a selected child; a file also gets one when it is itself the
// selected path.
bool IsShownInList(const std::string& path, bool is_folder) {
  return IsSelectedChild(path) || (!is_folder && IsSelectedPath(path));
}

}  // namespace

// --- items ---

void TBackupPathBaseAddHandle::Update() {
  // Recorded before anything is posted, so the entry points' overlap checks see the item at once;
  // without a model object the record is skipped but every post still goes out.
  if (MyBackupFileInfo != nullptr) MyBackupFileInfo->ItemPaths().Add(FullPath);
  // ModelStep and ViewStep are virtual: the read handle appends its folder space and file count
  // after the base commands, so they reach an item that already exists in each queue.
  ModelStep();
  BackupPost::Face(std::make_unique<TBackupVtAddInfo>(FullPath));
  ViewStep();
  // Only folders and drives on local paths get a watcher; a single file or a network folder gets
  // none.
  if (PathType != BackupPathType::File && !MyNetworkFolderUtil::IsNetworkFolder(FullPath)) {
    BackupHooks().AddWatcher(FullPath);
  }
}

void TBackupPathBaseAddHandle::ModelStep() {
  BackupPost::Model(
      std::make_unique<TBackupPathAddInfo>(FullPath, PathType, IsEncrypt, Password, PasswordHint, CopyCount));
}

void TBackupPathBaseAddHandle::ViewStep() {
  // A new root starts in the loading state: both its icon and its hint are derived from the
  // Loading status.
  const std::string_view loading = BackupPathStatus::Loading;
  BackupPost::Face(std::make_unique<TBackupTvAddRootInfo>(FullPath, BackupUtil::getNodeIcon(PathType, loading),
                                                          BackupUtil::getNodeHint(loading), IsEncrypt, CopyCount));
}

// Drive is tested before directory, and directory before regular file; a path matching none clears
// PathType and returns before the path is recorded or anything is posted.
void TBackupPathAddHandle::Update() {
  if (MyDriver::IsDriver(FullPath)) {
    PathType = BackupPathType::Driver;
  } else if (platform::IsDirectory(FullPath)) {
    PathType = BackupPathType::Folder;
  } else if (platform::IsRegularFile(FullPath)) {
    PathType = BackupPathType::File;
  } else {
    PathType.clear();
    return;
  }
  // Without caller-given encryption the settings decide; the password and hint are kept only when
  // encryption is on and are cleared otherwise, and a missing settings object yields default
  // values.
  if (!EncryptionGiven) {
    const auto encrypt = BackupFileEncryptSettingInfo != nullptr ? BackupFileEncryptSettingInfo->get()
                                                                 : TBackupFileEncryptSettingValues{};
    IsEncrypt = encrypt.IsEncrypt;
    Password = IsEncrypt ? encrypt.Password : std::string();
    PasswordHint = IsEncrypt ? encrypt.PasswordHint : std::string();
  }
  // The given count wins over the settings default (1 without settings), then is raised to at
  // least 1: given 0 or -5 gives 1, nothing given with settings at 3 gives 3. No upper limit is
  // applied here.
  const int default_copies = BackupFileSafeSettingInfo != nullptr ? BackupFileSafeSettingInfo->get().CopyCount : 1;
  CopyCount = std::max(1, GivenCopyCount.value_or(default_copies));
  TBackupPathBaseAddHandle::Update();
  // Only this handle writes the item to the state file; the read handle skips it because its item
  // came from there.
  BackupPost::Xml(
      std::make_unique<TBackupPathAddXml>(FullPath, PathType, IsEncrypt, Password, PasswordHint, CopyCount));
  // Through the model's queue: a scan that started before the model held the
  // item would find nothing to scan.
  BackupPost::Model(std::make_unique<TBackupPathScanRequestInfo>(FullPath, std::string(ScanTypeWord::AddBackupItem)));
}

void TBackupPathReadHandle::ModelStep() {
  TBackupPathBaseAddHandle::ModelStep();
  BackupPost::Model(std::make_unique<TBackupPathFolderSpaceInfo>(FullPath, FolderSpace, FileCount));
}

void TBackupPathReadHandle::ViewStep() {
  TBackupPathBaseAddHandle::ViewStep();
  BackupPost::Face(std::make_unique<TBackupTvSpaceInfo>(FullPath, FileCount, FolderSpace));
}

// The item set and the scan info drop the path at once, before any queued removal runs.
void TBackupPathRemoveHandle::Update() {
  if (MyBackupFileInfo != nullptr) MyBackupFileInfo->ItemPaths().Remove(FullPath);
  if (MyBackupFileScanInfo != nullptr) MyBackupFileScanInfo->DeleteScanPath(FullPath);
  // The notice first: it still sees the copies the removal deletes.
  BackupPost::Model(std::make_unique<TBackupFileRemoveNotifyInfo>(FullPath));
  BackupPost::Model(std::make_unique<TBackupPathRemoveInfo>(FullPath));
  BackupPost::Xml(std::make_unique<TBackupPathRemoveXml>(FullPath));
  BackupPost::Face(std::make_unique<TBackupVtRemoveInfo>(FullPath));
  // In order rather than at the front: a row still being added must not come back after it.
  BackupPost::Face(std::make_unique<TBackupTvRemoveRootInfo>(FullPath));
  // Progress, item space and cloud-PC refreshes are posted after the removal, so each runs after
  // it in its queue.
  BackupPost::Model(std::make_unique<TBackupPathReadProgressInfo>());
  BackupPost::Face(std::make_unique<TBackupItemSpaceRefresh>());
  BackupPost::Model(std::make_unique<TBackupPathRefreshMyCloudPcInfo>());
  // Uses the same network-folder test as the add, without its item-type test.
  if (!MyNetworkFolderUtil::IsNetworkFolder(FullPath)) BackupHooks().RemoveWatcher(FullPath);
}

void TBackupPathSetCopyCount::Update() {
  // The new count first, so that the reset re-derives with it.
  BackupPost::Model(std::make_unique<TBackupPathCopyCountInfo>(FullPath, CopyCount));
  BackupPost::Xml(std::make_unique<TBackupPathCopyCountXml>(FullPath, CopyCount));
  BackupPost::Face(std::make_unique<TBackupTvCopyCountInfo>(FullPath, CopyCount));
  BackupPost::Model(std::make_unique<TResetCopyCountInfo>(FullPath));
}

// Enable and disable go to the model queue only: no state-file or view command is posted here.
void TBackupPathDisableHandle::Update() { BackupPost::Model(std::make_unique<TBackupPathDisableInfo>(FullPath)); }

void TBackupPathEnableHandle::Update() { BackupPost::Model(std::make_unique<TBackupPathEnableInfo>(FullPath)); }

// --- files ---

void TBackupFileReadHandle::Update() {
  // The model learns the node first; the tree then gets a child folder, or a file with its size.
  BackupPost::Model(std::make_unique<TBackupFileAddInfo>(FullPath, IsFolder, FileSize, FileTime));
  if (IsFolder) {
    BackupPost::Face(std::make_unique<TBackupTvAddChildInfo>(FullPath));
  } else {
    BackupPost::Face(std::make_unique<TBackupTvAddFileInfo>(FullPath, FileSize));
  }
  if (IsShownInList(FullPath, IsFolder)) {
    TBackupLvRow row;
    row.FullPath = FullPath;
    row.IsFolder = IsFolder;
    row.FileSize = FileSize;
    row.FileTime = FileTime;
    // A new file's row shows 0 copies and Incompleted; a folder's row shows blanks and has the
    // Empty status.
    row.CopyCountText = IsFolder ? "" : "0";
    row.BackupStatusShow = IsFolder ? "" : std::string(BackupStatusWord::Incompleted);
    row.BackupStatus = IsFolder ? BackupStatusWord::Empty : BackupStatusWord::Incompleted;
    BackupPost::Face(std::make_unique<TBackupLvAddInfo>(std::move(row)));
  }
}

void TBackupFileAddHandle::Update() {
  // Folders and callers that set SkipInUseTest bypass the test; an injected IsInUse replaces the
  // platform test. A file in use returns before any post, so nothing of it is recorded.
  if (!IsFolder && !SkipInUseTest) {
    const bool in_use = IsInUse ? IsInUse(FullPath) : MyFileInfo::getFileIsInUse(FullPath);
    if (in_use) return;
  }
  TBackupFileReadHandle::Update();
  // Written to the state file only after the model and views have their commands.
  BackupPost::Xml(std::make_unique<TBackupFileAddXml>(FullPath, IsFolder, FileSize, FileTime));
}

void TBackupFileRemoveHandle::Update() {
  // Size and count come from the model before the removal is posted; without a model object the
  // fields keep their current values.
  if (MyBackupFileInfo != nullptr) {
    FileSize = TBackupFileReadSizeInfo::get(*MyBackupFileInfo, FullPath);
    FileCount = TBackupFileReadCountInfo::get(*MyBackupFileInfo, FullPath);
  }
  // With NotifyHolders false no holder is told to delete copies.
  if (NotifyHolders) BackupPost::Model(std::make_unique<TBackupFileRemoveNotifyInfo>(FullPath));
  BackupPost::Model(std::make_unique<TBackupFileRemoveInfo>(FullPath, FileSize, FileCount));
  BackupPost::Xml(std::make_unique<TBackupFileRemoveXml>(FullPath));
  BackupPost::Face(std::make_unique<TBackupTvRemoveChildInfo>(FullPath));
  BackupPost::Face(std::make_unique<TBackupTvRemoveFileInfo>(FullPath, FileSize, FileCount));
  // Unlike IsShownInList, a folder that is the selected path also loses its row.
  if (IsSelectedChild(FullPath) || IsSelectedPath(FullPath)) {
    BackupPost::Face(std::make_unique<TBackupLvRemoveInfo>(FullPath));
  }
}

// --- copies ---

void TBackupCopyChangeHandle::RefreshListRow() const {
  // Tested as a file; the model queue then reads the row again.
  if (IsShownInList(FilePath, false)) BackupPost::Model(std::make_unique<TBackupCopyLvFaceReadInfo>(FilePath));
}

void TBackupCopyAddHandle::Update() {
  // Copy add touches the model only; copy remove also writes the state file.
  BackupPost::Model(std::make_unique<TBackupCopyAddInfo>(FilePath, PcID, CopyStatus));
  RefreshListRow();
}

void TBackupCopyRemoveHandle::Update() {
  BackupPost::Model(std::make_unique<TBackupCopyRemoveInfo>(FilePath, PcID));
  BackupPost::Xml(std::make_unique<TBackupCopyRemoveXml>(FilePath, PcID));
  RefreshListRow();
}

void TBackupCopyLoadedReadHandle::Update() {
  // CopyStep is virtual: the read form only adds a Loaded copy to the model, the add form also
  // writes it to the state file. One copy of FileSize then goes to owner space, progress and tree
  // space.
  CopyStep();
  BackupPost::Model(std::make_unique<TBackupPathCopyOwnerAddInfo>(FilePath, PcID, FileSize, 1));
  BackupPost::Face(std::make_unique<TBackupPgAddCompletedInfo>(FileSize));
  BackupPost::Face(std::make_unique<TBackupTvAddCompletedSpaceInfo>(FilePath, FileSize));
}

// A temporary add handle, so the list row is refreshed as well.
void TBackupCopyLoadedReadHandle::CopyStep() { TBackupCopyAddHandle(FilePath, PcID, TCopyStatus::Loaded).Update(); }

void TBackupCopyLoadedAddHandle::CopyStep() {
  TBackupCopyLoadedReadHandle::CopyStep();
  BackupPost::Xml(
      std::make_unique<TBackupCopyAddXml>(FilePath, PcID, std::string(CopyStatusWord::Loaded)));
}

void TBackupCopyLoadedAddHandle::Update() {
  TBackupCopyLoadedReadHandle::Update();
  // Cloud space grows only for a live upload, not for a copy read back.
  BackupHooks().MyBackupCloudAddSpace(PcID, FileSize, 1);
}

void TBackupCopyLoadedRemoveHandle::Update() {
  // Read before the removal is posted; 0 without a model object.
  FileSize = MyBackupFileInfo != nullptr ? TBackupFileReadSizeInfo::get(*MyBackupFileInfo, FilePath) : 0;
  TBackupCopyRemoveHandle(FilePath, PcID).Update();
  BackupPost::Model(std::make_unique<TBackupPathCopyOwnerRemoveInfo>(FilePath, PcID, FileSize, 1));
  BackupPost::Face(std::make_unique<TBackupPgRemoveCompletedInfo>(FileSize));
  // The same tree command with a negated size subtracts it: 4096 bytes becomes -4096.
  BackupPost::Face(std::make_unique<TBackupTvAddCompletedSpaceInfo>(FilePath, -FileSize));
  BackupHooks().MyBackupCloudRemoveSpace(PcID, FileSize, 1);
  // A destination pass over the file finds it a new holder.
  BackupPost::Model(std::make_unique<TBackupPathScanJobInfo>(FilePath, false));
}

}  // namespace hw
