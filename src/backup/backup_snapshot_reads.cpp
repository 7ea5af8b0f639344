/*
 * Reads the backup model under its data lock and returns detached copies. Each reader resolves a
 * path through MyBackupInfoRead and returns an empty or null result when nothing is found.
 * Otherwise it copies fields into file_tree records or plain vectors before the guard is released
 * on return. The folder snapshots share CopyFolder and CopyFile, which turn each copy's status
 * into its text form. The per-item readers walk BackupPathInfoHash in that table's own order.
 */
#include "backup/backup_snapshot_reads.h"

#include "backup/backup_info_read.h"
#include "backup/backup_path_text.h"
#include "backup/my_backup_file_info.h"
#include "core/util/encrypt.h"
#include "core/util/path_text.h"

namespace hw {

namespace {

// Holds the entry fields plus one owner and status-text pair per copy, in the file's copy-list
// order.
TTempBackupFileInfo CopyFile(const TBackupFileInfo& file) {
  TTempBackupFileInfo copy(file.EntryOnly());
  for (const TCopyInfo& info : file.CopyInfoHash) copy.AddCopy(info.CopyOwner, std::string(CopyStatusText(info.CopyStatus)));
  return copy;
}

// Files go in keyed by FileName. Each subfolder gets its entry fields, and gets its contents only
// when deep is set, by recursing with the same flag.
void CopyFolder(const TBackupFolderInfo& folder, TTempBackupFolderInfo& out, bool deep) {
  for (const auto& file : folder.BackupFileHash) out.TempBackupFileHash.Put(file->FileName, CopyFile(*file));
  for (const auto& child : folder.BackupFolderHash) {
    TTempBackupFolderInfo sub(child->EntryOnly());
    if (deep) CopyFolder(*child, sub, true);
    out.TempBackupFolderHash.Put(child->FileName, std::move(sub));
  }
}

}  // namespace

// Unlike TFindTempBackupFolderInfo, the children here carry only their entry fields: no copies and
// no grandchildren.
TTempFolderInfo TFindBackupTempFolderInfo::get(const TMyBackupFileInfo& model, std::string_view folder_path) {
  auto guard = model.LockData();
  const TBackupFolderRef ref = MyBackupInfoRead::ReadBackupFolderInfo(model, folder_path);
  if (ref.Folder == nullptr) return TTempFolderInfo();
  TTempFolderInfo snapshot = ref.Folder->IsRootFile() ? TTempFolderInfo(TTempRootFileInfo(ref.Folder->EntryOnly()))
                                                      : TTempFolderInfo(ref.Folder->EntryOnly());
  for (const auto& file : ref.Folder->BackupFileHash) snapshot.TempFileHash.Put(file->FileName, TTempFileInfo(file->EntryOnly()));
  for (const auto& child : ref.Folder->BackupFolderHash) {
    snapshot.TempFolderHash.Put(child->FileName, TTempFolderInfo(child->EntryOnly()));
  }
  return snapshot;
}

std::optional<TTempBackupFolderInfo> TFindTempBackupFolderInfo::get(const TMyBackupFileInfo& model,
                                                                    std::string_view folder_path, bool deep) {
  auto guard = model.LockData();
  const TBackupFolderRef ref = MyBackupInfoRead::ReadBackupFolderInfo(model, folder_path);
  if (ref.Folder == nullptr) return std::nullopt;
  std::optional<TTempBackupFolderInfo> snapshot;
  if (ref.Folder->IsRootFile()) {
    snapshot.emplace(TTempBackupRootFileInfo(ref.Folder->EntryOnly()));
  } else {
    snapshot.emplace(ref.Folder->EntryOnly());
  }
  // The guard is still held here, so the recursive copy reads one consistent tree.
  CopyFolder(*ref.Folder, *snapshot, deep);
  return snapshot;
}

std::optional<TTempBackupFileInfo> TFindTempBackupFileInfo::get(const TMyBackupFileInfo& model,
                                                                std::string_view file_path) {
  auto guard = model.LockData();
  const TBackupFileRef ref = MyBackupInfoRead::ReadBackupFileInfo(model, file_path);
  if (ref.File == nullptr) return std::nullopt;
  return CopyFile(*ref.File);
}

std::int64_t TBackupFileReadSizeInfo::get(const TMyBackupFileInfo& model, std::string_view path) {
  auto guard = model.LockData();
  const TBackupPathInfo* item = MyBackupInfoRead::ReadBackupPathInfo(model, path);
  if (item == nullptr) return 0;
  const char separator = item->Separator();
  // The item's own path answers with its FolderSpace; anything deeper asks the parent node for the
  // child's size. Example: for item C:\Docs and path C:\Docs\a\b.txt, folder C:\Docs\a is read and
  // asked for b.txt.
  if (BackupPathText::SamePath(path, item->FullPath, separator)) return item->FolderSpace;
  const std::string trimmed(BackupPathText::TrimSeparator(path, separator));
  const TBackupFolderRef parent = MyBackupInfoRead::ReadBackupFolderInfo(model, MyString::CutLastFolder(trimmed));
  // A missing parent gives 0, as does a name that ReadChildSize finds in neither child table.
  return parent.Folder == nullptr ? 0 : parent.Folder->ReadChildSize(MyString::GetLastFolder(trimmed));
}

std::int32_t TBackupFileReadCountInfo::get(const TMyBackupFileInfo& model, std::string_view path) {
  auto guard = model.LockData();
  const TBackupPathInfo* item = MyBackupInfoRead::ReadBackupPathInfo(model, path);
  if (item == nullptr) return 0;
  if (BackupPathText::SamePath(path, item->FullPath, item->Separator())) return item->FileCount;
  // The folder lookup comes first, so a subfolder's FileCount wins. Only a path that is no folder
  // is tried as a file.
  if (const TBackupFolderRef folder = MyBackupInfoRead::ReadBackupFolderInfo(model, path); folder.Folder != nullptr) {
    return folder.Folder->FileCount;
  }
  return MyBackupInfoRead::ReadBackupFileInfo(model, path).File != nullptr ? 1 : 0;
}

std::vector<TNetPcBackupPathInfo> TFindBackupPathInfo::get(const TMyBackupFileInfo& model) {
  auto guard = model.LockData();
  std::vector<TNetPcBackupPathInfo> items;
  for (const auto& [key, item] : model.BackupPathInfoHash) {
    TNetPcBackupPathInfo info;
    info.FullPath = item->FullPath;
    info.PathType = item->PathType;
    info.IsEncrypt = item->IsEncrypt;
    // Only the MD5 of the password is copied into the record; an unencrypted item sends an empty
    // string.
    info.PasswordMD5 = item->IsEncrypt ? MyEncrypt::EncodeMD5String(item->Password) : std::string();
    info.PasswordHint = item->PasswordHint;
    info.FolderSpace = item->FolderSpace;
    info.FileCount = item->FileCount;
    info.CopyCount = item->CopyCount;
    // Each owner becomes an entry keyed by its computer ID that carries its OwnerSpace.
    for (const auto& [pc_id, owner] : item->BackupPathCopyOwnerHash) {
      info.NetPcBackupPathCopyOwnerHash[pc_id] = {pc_id, owner.OwnerSpace};
    }
    items.push_back(std::move(info));
  }
  return items;
}

// Returns full paths only, in table order.
std::vector<std::string> TFindBackupFullPathInfo::get(const TMyBackupFileInfo& model) {
  auto guard = model.LockData();
  std::vector<std::string> paths;
  for (const auto& [key, item] : model.BackupPathInfoHash) paths.push_back(item->FullPath);
  return paths;
}

std::vector<std::string> TFindBackupPathInPcInfo::get(const TMyBackupFileInfo& model,
                                                       const std::set<std::string>& pc_ids) {
  auto guard = model.LockData();
  std::vector<std::string> paths;
  for (const auto& [key, item] : model.BackupPathInfoHash) {
    for (const auto& [pc_id, owner] : item->BackupPathCopyOwnerHash) {
      // The break lists an item once, however many of its owners match. An empty pc_ids yields an
      // empty list.
      if (pc_ids.count(pc_id) != 0) {
        paths.push_back(item->FullPath);
        break;
      }
    }
  }
  return paths;
}

}  // namespace hw
