/*
 * Carries out each backup-model command on TMyBackupFileInfo. Item commands find their item by
 * exact path. Owner and tree commands go through MyBackupInfoRead, which resolves the item or node
 * holding a path. Tree changes keep each folder's FileSize and FileCount as totals of everything
 * below it, then roll status up through BackupStatusRollUp. Icons and destination passes leave
 * through BackupPost and BackupHooks.
 */
#include "backup/backup_change_infos.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "backup/backup_area_hooks.h"
#include "backup/backup_face_infos.h"
#include "backup/backup_info_read.h"
#include "backup/backup_path_text.h"
#include "backup/backup_posts.h"
#include "backup/backup_scan_info.h"
#include "backup/backup_status_rollup.h"
#include "core/process/process_flags.h"
#include "core/util/path_text.h"

namespace hw {

namespace {

// Matches only an item's own path; a path inside an item gives null here.
TBackupPathInfo* ExactItem(TMyBackupFileInfo& model, const std::string& path) {
  auto it = model.BackupPathInfoHash.find(path);
  return it == model.BackupPathInfoHash.end() ? nullptr : it->second.get();
}

void ShowItemIcon(const TBackupPathInfo& item, std::string_view word) {
  BackupPost::Face(std::make_unique<TBackupTvIconInfo>(item.FullPath, BackupUtil::getNodeHint(word),
                                                       BackupUtil::getNodeIcon(item.PathType, word)));
}

}  // namespace

// --- items ---

void TBackupPathAddInfo::UpdateBackup(TMyBackupFileInfo& model) {
  auto item = std::make_unique<TBackupPathInfo>(FullPath, PathType);
  item->IsEncrypt = IsEncrypt;
  item->Password = Password;
  item->PasswordHint = PasswordHint;
  item->CopyCount = CopyCount;
  // A fresh item replaces whatever was stored under FullPath, so its tree starts empty.
  model.BackupPathInfoHash[FullPath] = std::move(item);
}

void TBackupPathCopyCountInfo::UpdateBackup(TMyBackupFileInfo& model) {
  if (TBackupPathInfo* item = ExactItem(model, FullPath)) item->CopyCount = CopyCount;
}

void TBackupPathFolderSpaceInfo::UpdateBackup(TMyBackupFileInfo& model) {
  if (TBackupPathInfo* item = ExactItem(model, FullPath)) {
    item->FolderSpace = FolderSpace;
    item->FileCount = FileCount;
  }
}

void TBackupPathIsNotEnoughPcInfo::UpdateBackup(TMyBackupFileInfo& model) {
  if (TBackupPathInfo* item = ExactItem(model, FullPath)) item->IsNotEnoughPc = IsNotEnoughPc;
}

void TBackupPathCopyOwnerAddInfo::UpdateBackup(TMyBackupFileInfo& model) {
  TBackupPathInfo* item = MyBackupInfoRead::ReadBackupPathInfo(model, FullPath);
  if (item == nullptr || CopyOwner.empty()) return;
  // HasMyBackupFile(true) is sent only when this owner first appears for the item; repeats just
  // add space and file counts.
  auto [it, created] = item->BackupPathCopyOwnerHash.try_emplace(CopyOwner);
  if (created) {
    it->second.PcID = CopyOwner;
    BackupHooks().HasMyBackupFile(CopyOwner, true);
  }
  it->second.OwnerSpace += OwnerSpace;
  it->second.OwnerFileCount += OwnerFileCount;
}

void TBackupPathCopyOwnerRemoveInfo::UpdateBackup(TMyBackupFileInfo& model) {
  TBackupPathInfo* item = MyBackupInfoRead::ReadBackupPathInfo(model, FullPath);
  if (item == nullptr) return;
  auto it = item->BackupPathCopyOwnerHash.find(CopyOwner);
  if (it == item->BackupPathCopyOwnerHash.end()) return;
  // Space is floored at 0, but the file count is not. Example: an owner holding 3 files loses 3,
  // reaches 0, and is erased with HasMyBackupFile(false).
  it->second.OwnerSpace = std::max<std::int64_t>(0, it->second.OwnerSpace - OwnerSpace);
  it->second.OwnerFileCount -= OwnerFileCount;
  if (it->second.OwnerFileCount <= 0) {
    item->BackupPathCopyOwnerHash.erase(it);
    BackupHooks().HasMyBackupFile(CopyOwner, false);
  }
}

void TBackupPathCopyOwnerClearInfo::UpdateBackup(TMyBackupFileInfo& model) {
  TBackupPathInfo* item = MyBackupInfoRead::ReadBackupPathInfo(model, FullPath);
  if (item == nullptr) return;
  item->BackupPathCopyOwnerHash.clear();
  // The clear notice goes out even when the item had no owners.
  BackupHooks().HasMyBackupFileClear();
}

void TBackupPathEnableInfo::UpdateBackup(TMyBackupFileInfo& model) {
  TBackupPathInfo* item = ExactItem(model, FullPath);
  // An item already Normal returns early, so no duplicate icon is posted.
  if (item == nullptr || item->BackupPathStatus == BackupPathStatus::Normal) return;
  item->BackupPathStatus = BackupPathStatus::Normal;
  ShowItemIcon(*item, BackupStatusText(item->BackupFolderInfo->BackupStatus));
}

void TBackupPathDisableInfo::UpdateBackup(TMyBackupFileInfo& model) {
  TBackupPathInfo* item = ExactItem(model, FullPath);
  if (item == nullptr) return;
  item->BackupPathStatus = BackupPathStatus::NotExist;
  ShowItemIcon(*item, BackupPathStatus::NotExist);
}

void TBackupPathScanJobInfo::UpdateBackup(TMyBackupFileInfo& /*model*/) {
  BackupHooks().AddJobScanPath(FullPath, IsBackupItem);
}

void TBackupPathScanAndJobnfo::UpdateBackup(TMyBackupFileInfo& model) {
  // Without a scanner, neither a whole scan nor a single-path scan is queued.
  if (MyBackupFileScanInfo == nullptr) return;
  for (const auto& [path, item] : model.BackupPathInfoHash) MyBackupFileScanInfo->AddScanPathInfo(path, ScanType);
}

void TBackupPathScanRequestInfo::UpdateBackup(TMyBackupFileInfo& /*model*/) {
  if (MyBackupFileScanInfo != nullptr) MyBackupFileScanInfo->AddScanPathInfo(FullPath, ScanType);
}

void TBackupPathFreeScanJobInfo::UpdateBackup(TMyBackupFileInfo& /*model*/) {
  BackupHooks().AddJobScanPath(FullPath, BackupFileScanUtil::getIsBackupItem(ScanType));
}

void TResetCopyCountInfo::UpdateBackup(TMyBackupFileInfo& model) {
  TBackupPathInfo* item = ExactItem(model, FullPath);
  if (item == nullptr) return;
  // An explicit stack walks every folder of the item, refreshing each file's status; the order of
  // the walk does not matter.
  std::vector<TBackupFolderInfo*> folders{item->BackupFolderInfo.get()};
  while (!folders.empty()) {
    TBackupFolderInfo* folder = folders.back();
    folders.pop_back();
    for (const auto& file : folder->BackupFileHash) BackupStatusRollUp::RefreshFile(*item, *file);
    for (const auto& child : folder->BackupFolderHash) folders.push_back(child.get());
  }
  // Queued through the model, so the destination pass runs after this command and sees the
  // refreshed statuses.
  model.AddChange(std::make_unique<TBackupPathFreeScanJobInfo>(FullPath, std::string(ScanTypeWord::ResetCopyCount)));
}

void TBackupXmlReadCompleted::UpdateBackup(TMyBackupFileInfo& /*model*/) { IsBackupXmlReadCompleted = true; }

// --- tree nodes ---

void TBackupFileAddInfo::UpdateBackup(TMyBackupFileInfo& model) {
  if (IsFolder) {
    // A folder notice sets only its time. Its size and count stay with the space commands and the
    // file totals.
    const TBackupFolderRef ref = MyBackupInfoRead::CreateBackupFolderInfo(model, FullPath);
    if (ref.Folder == nullptr) return;
    // A folder's size is the total below it, kept by the space commands.
    ref.Folder->LastWriteTime = LastWriteTime;
    BackupStatusRollUp::RollUp(*ref.Item, ref.Folder->Parent);
    return;
  }
  TBackupFileRef ref = MyBackupInfoRead::ReadBackupFileInfo(model, FullPath);
  std::int64_t size_change = 0;
  std::int32_t count_change = 0;
  if (ref.File == nullptr) {
    ref = MyBackupInfoRead::CreateBackupFileInfo(model, FullPath);
    if (ref.File == nullptr) return;
    // A new file adds its full size and one file to each ancestor. Example: a known 100-byte file
    // reported at 150 adds 50 bytes and no files.
    size_change = FileSize;
    count_change = 1;
  } else {
    // Known already (a repeated notice): only the difference counts.
    size_change = FileSize - ref.File->FileSize;
  }
  ref.File->SetFileInfo(FileSize, LastWriteTime);
  for (TBackupFolderInfo* folder = ref.File->Parent; folder != nullptr; folder = folder->Parent) {
    // Each ancestor up to the root moves by the same change, floored at 0.
    folder->FileSize = std::max<std::int64_t>(0, folder->FileSize + size_change);
    folder->FileCount += count_change;
  }
  BackupStatusRollUp::RefreshFile(*ref.Item, *ref.File);
}

void TBackupFileRemoveInfo::UpdateBackup(TMyBackupFileInfo& model) {
  TBackupPathInfo* item = MyBackupInfoRead::ReadBackupPathInfo(model, FullPath);
  if (item == nullptr) return;
  const char separator = item->Separator();
  // Removing the item's own path empties the root and zeroes its totals, but keeps the item
  // itself.
  if (BackupPathText::SamePath(FullPath, item->FullPath, separator)) {
    TBackupFolderInfo& root = *item->BackupFolderInfo;
    root.ClearChildren();
    root.FileSize = 0;
    root.FileCount = 0;
    BackupStatusRollUp::RollUp(*item, &root);
    return;
  }
  const std::string trimmed(BackupPathText::TrimSeparator(FullPath, separator));
  TBackupFolderInfo* parent = MyBackupInfoRead::ReadBackupFolderInfo(model, MyString::CutLastFolder(trimmed)).Folder;
  if (parent == nullptr) return;
  const std::string name = MyString::GetLastFolder(trimmed);
  // What the model holds for the node, not what the poster read earlier.
  std::int64_t size = 0;
  std::int32_t count = 0;
  bool found = false;
  // A folder and a file may share a name; both are counted, and RemoveChild(name) removes what is
  // there. Example: a folder of 10 files and 2000 bytes takes 2000 bytes and 10 files off each
  // ancestor.
  if (const TBackupFolderInfo* folder = parent->BackupFolderHash.Find(name)) {
    size += folder->FileSize;
    count += folder->FileCount;
    found = true;
  }
  if (const TBackupFileInfo* file = parent->BackupFileHash.Find(name)) {
    size += file->FileSize;
    count += 1;
    found = true;
  }
  if (!found) return;
  parent->RemoveChild(name);
  for (TBackupFolderInfo* folder = parent; folder != nullptr; folder = folder->Parent) {
    folder->FileSize = std::max<std::int64_t>(0, folder->FileSize - size);
    folder->FileCount = std::max<std::int32_t>(0, folder->FileCount - count);
  }
  BackupStatusRollUp::RollUp(*item, parent);
}

void TBackupFolderSpaceInfo::UpdateBackup(TMyBackupFileInfo& model) {
  const TBackupFolderRef ref = MyBackupInfoRead::ReadBackupFolderInfo(model, FullPath);
  if (ref.Folder == nullptr) return;
  // Absolute values for this folder only; its ancestors' totals are not adjusted.
  ref.Folder->FileSize = FolderSpace;
  ref.Folder->FileCount = FileCount;
}

// --- copies ---

void TBackupCopyAddInfo::UpdateBackup(TMyBackupFileInfo& model) {
  const TBackupFileRef ref = MyBackupInfoRead::ReadBackupFileInfo(model, FilePath);
  if (ref.File == nullptr || CopyOwner.empty()) return;
  const auto old = ref.File->SetCopy(CopyOwner, CopyStatus);
  // A copy leaving "Loaded" (sent again) changes the count as much as one arriving.
  if (CopyStatus == TCopyStatus::Loaded || old == TCopyStatus::Loaded) {
    BackupStatusRollUp::RefreshFile(*ref.Item, *ref.File);
  }
}

void TBackupCopyRemoveInfo::UpdateBackup(TMyBackupFileInfo& model) {
  const TBackupFileRef ref = MyBackupInfoRead::ReadBackupFileInfo(model, FilePath);
  if (ref.File == nullptr) return;
  // Status is refreshed only when the removed copy had been Loaded, since other states do not
  // change the count.
  if (ref.File->RemoveCopy(CopyOwner) == TCopyStatus::Loaded) BackupStatusRollUp::RefreshFile(*ref.Item, *ref.File);
}

}  // namespace hw
