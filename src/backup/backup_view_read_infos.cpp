/*
 * Turns read commands on the backup model into view updates: each UpdateBackup looks things up
 * through MyBackupInfoRead, packs them into the view's row and detail types, and passes the result
 * to BackupPost::Face, BackupPost::Board or the backup hooks. Nothing here changes the model.
 */
#include "backup/backup_view_read_infos.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "backup/backup_area_hooks.h"
#include "backup/backup_board_info.h"
#include "backup/backup_face_infos.h"
#include "backup/backup_info_read.h"
#include "backup/backup_path_text.h"
#include "backup/backup_posts.h"

namespace hw {

namespace {

// A file row keeps two statuses: the shown one from ReadShowBackupStatus and the stored word from
// BackupStatusText. The copy column counts loaded copies only.
TBackupLvRow FileRow(const TBackupPathInfo& item, const TBackupFileInfo& file) {
  TBackupLvRow row;
  row.FullPath = MyBackupInfoRead::NodePath(item, file);
  row.FileSize = file.FileSize;
  row.FileTime = file.LastWriteTime;
  row.CopyCountText = std::to_string(file.LoadedCount());
  row.BackupStatusShow = MyBackupInfoRead::ReadShowBackupStatus(file);
  row.BackupStatus = BackupStatusText(file.BackupStatus);
  return row;
}

TBackupLvRow FolderRow(const TBackupPathInfo& item, const TBackupFolderInfo& folder) {
  TBackupLvRow row;
  row.FullPath = MyBackupInfoRead::NodePath(item, folder);
  row.IsFolder = true;
  row.FileSize = folder.FileSize;
  row.FileTime = folder.LastWriteTime;
  row.BackupStatus = BackupStatusText(folder.BackupStatus);
  // An empty folder keeps the word "Empty" in BackupStatus but shows a blank status column; every
  // other state is shown as stored.
  row.BackupStatusShow = folder.BackupStatus == TBackupStatus::Empty ? std::string() : row.BackupStatus;
  return row;
}

}  // namespace

void TBackupFileReadLvInfo::UpdateBackup(TMyBackupFileInfo& model) {
  std::vector<TBackupLvRow> rows;
  const TBackupFolderRef ref = MyBackupInfoRead::ReadBackupFolderInfo(model, FullPath);
  if (ref.Folder != nullptr) {
    for (const auto& child : ref.Folder->BackupFolderHash) rows.push_back(FolderRow(*ref.Item, *child));
    for (const auto& file : ref.Folder->BackupFileHash) rows.push_back(FileRow(*ref.Item, *file));
    // Folders come before files. Within each group, paths compare byte by byte, so "B" sorts
    // before "a".
    std::sort(rows.begin(), rows.end(), [](const TBackupLvRow& a, const TBackupLvRow& b) {
      return a.IsFolder != b.IsFolder ? a.IsFolder : a.FullPath < b.FullPath;
    });
  }
  // An unknown folder still answers, with an empty list.
  BackupPost::Face(std::make_unique<TBackupLvReadFolderInfo>(FullPath, std::move(rows)));
}

void TBackupCopyLvFaceReadInfo::UpdateBackup(TMyBackupFileInfo& model) {
  const TBackupFileRef ref = MyBackupInfoRead::ReadBackupFileInfo(model, FilePath);
  // A file that is no longer in the model posts nothing, so its row keeps the old status; the
  // folder read, by contrast, always answers.
  if (ref.File == nullptr) return;
  BackupPost::Face(std::make_unique<TBackupLvStatusInfo>(FilePath, false,
                                                         MyBackupInfoRead::ReadShowBackupStatus(*ref.File),
                                                         std::string(BackupStatusText(ref.File->BackupStatus)),
                                                         std::to_string(ref.File->LoadedCount())));
}

void TBackupFileReadDetailInfo::UpdateBackup(TMyBackupFileInfo& model) {
  const TBackupFileRef ref = MyBackupInfoRead::ReadBackupFileInfo(model, FullPath);
  if (ref.File == nullptr) return;
  TBackupDetailData detail;
  detail.FullPath = FullPath;
  detail.FileSize = ref.File->FileSize;
  detail.BackupStatus = MyBackupInfoRead::ReadShowBackupStatus(*ref.File);
  detail.FileCount = ref.File->LoadedCount();
  // Each copy gives its owner id as PcID and its copy-state word as OwnerStatus; OwnerID and
  // OwnerOnlineTime stay empty.
  for (const TCopyInfo& copy : ref.File->CopyInfoHash) {
    TShowCopyInfo shown;
    shown.PcID = copy.CopyOwner;
    shown.OwnerStatus = CopyStatusText(copy.CopyStatus);
    detail.ShowCopyHash.push_back(std::move(shown));
  }
  BackupPost::Face(std::make_unique<TBackupFrmDetailInfo>(std::move(detail)));
}

void TBackupPathReadPropertiesInfo::UpdateBackup(TMyBackupFileInfo& model) {
  std::vector<TBackupPathCopyQtyInfo> rows;
  for (const auto& [path, item] : model.BackupPathInfoHash) {
    rows.push_back({item->FullPath, item->PathType, item->FileCount, item->CopyCount, item->FolderSpace});
  }
  BackupPost::Face(std::make_unique<TBackupProperitisShowInfo>(std::move(rows)));
}

void TBackupPathReadProgressInfo::UpdateBackup(TMyBackupFileInfo& model) {
  std::int64_t total = 0;
  std::int64_t completed = 0;
  for (const auto& [path, item] : model.BackupPathInfoHash) {
    // Each item counts at most its own target. With FolderSpace 1000 and CopyCount 3 the target is
    // 3000, and owners holding 3500 still add only 3000, so surplus on one item never hides a
    // shortfall on another.
    const std::int64_t wanted = item->FolderSpace * item->CopyCount;
    total += wanted;
    completed += std::min(item->OwnerSpaceTotal(), wanted);
  }
  BackupPost::Face(std::make_unique<TBackupPgRefreshInfo>(completed, total));
}

void TBackupPathReadIsNotEnoughPcInfo::UpdateBackup(TMyBackupFileInfo& model) {
  const bool any = std::any_of(model.BackupPathInfoHash.begin(), model.BackupPathInfoHash.end(),
                               [](const auto& entry) { return entry.second->IsNotEnoughPc; });
  // Posted whether or not any item is marked, so the board receives false as well as true.
  BackupPost::Board(std::make_unique<THoardwellNotEnoughInfo>(any));
}

void TBackupPathRefreshMyCloudPcInfo::UpdateBackup(TMyBackupFileInfo& model) {
  struct Share {
    std::int64_t space = 0;
    std::int32_t files = 0;
  };
  // The ordered map merges each computer's share across all items, so each computer gets one add
  // call, in order of its id.
  std::map<std::string, Share> shares;
  for (const auto& [path, item] : model.BackupPathInfoHash) {
    for (const auto& [pc_id, owner] : item->BackupPathCopyOwnerHash) {
      shares[pc_id].space += owner.OwnerSpace;
      shares[pc_id].files += owner.OwnerFileCount;
    }
  }
  // Clearing first makes a computer that no longer holds any copy drop out instead of keeping its
  // old totals.
  BackupHooks().MyBackupCloudClear();
  for (const auto& [pc_id, share] : shares) BackupHooks().MyBackupCloudAddSpace(pc_id, share.space, share.files);
}

}  // namespace hw
