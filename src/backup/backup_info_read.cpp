/*
 * Resolves paths against the backup model and derives file statuses. ReadBackupPathInfo picks the
 * item containing a path; WalkFolder follows the path's components below the item through the
 * folder hashes, and WalkFile resolves the parent folder the same way and looks up the last name.
 * The create flag makes both walks add missing nodes instead of failing.
 */
#include "backup/backup_info_read.h"

#include <vector>

#include "backup/backup_path_text.h"
#include "backup/my_backup_file_info.h"
#include "core/util/path_text.h"

namespace hw::MyBackupInfoRead {

namespace {

// For a file item only its own path resolves, to the root folder; any path below a file item
// fails.
TBackupFolderRef WalkFolder(const TMyBackupFileInfo& model, std::string_view path, bool create) {
  TBackupPathInfo* item = ReadBackupPathInfo(model, path);
  if (item == nullptr) return {};
  TBackupFolderInfo* folder = item->BackupFolderInfo.get();
  const auto parts = BackupPathText::RelativeComponents(path, item->FullPath, item->Separator());
  if (!parts.empty() && item->IsFileItem()) return {};
  for (std::string_view part : parts) {
    TBackupFolderInfo* next = folder->BackupFolderHash.Find(part);
    if (next == nullptr) {
      if (!create) return {};
      // Missing folders are added only in the Create form; the Read form fails at the first gap.
      next = &folder->AddFolder(part);
    }
    folder = next;
  }
  return {item, folder};
}

TBackupFileRef WalkFile(const TMyBackupFileInfo& model, std::string_view path, bool create) {
  TBackupPathInfo* item = ReadBackupPathInfo(model, path);
  if (item == nullptr) return {};
  const char separator = item->Separator();
  TBackupFolderInfo* parent = nullptr;
  std::string name;
  // The item path itself names a file only for a file item, whose root holds that one file's name.
  if (BackupPathText::SamePath(path, item->FullPath, separator)) {
    if (!item->IsFileItem()) return {};
    parent = item->BackupFolderInfo.get();
    name = parent->FileName;
  } else {
    if (item->IsFileItem()) return {};
    const std::string trimmed(BackupPathText::TrimSeparator(path, separator));
    // The parent walk keeps the same create flag, so Create also adds missing parent folders: item
    // C:\A and path C:\A\B\c.txt give parent folder B and name c.txt.
    parent = WalkFolder(model, MyString::CutLastFolder(trimmed), create).Folder;
    name = MyString::GetLastFolder(trimmed);
  }
  if (parent == nullptr || name.empty()) return {};
  TBackupFileInfo* file = parent->BackupFileHash.Find(name);
  if (file == nullptr && create) file = &parent->AddFile(name);
  if (file == nullptr) return {};
  return {item, parent, file};
}

}  // namespace

TBackupPathInfo* ReadBackupPathInfo(const TMyBackupFileInfo& model, std::string_view path) {
  TBackupPathInfo* best = nullptr;
  // Every item equal to or above the path is checked; the longest path wins, and on equal length
  // the first found is kept.
  for (const auto& [key, item] : model.BackupPathInfoHash) {
    if (!BackupPathText::IsEqualOrBelow(path, item->FullPath, item->Separator())) continue;
    if (best == nullptr || item->FullPath.size() > best->FullPath.size()) best = item.get();
  }
  return best;
}

TBackupFolderRef ReadBackupFolderInfo(const TMyBackupFileInfo& model, std::string_view path) {
  return WalkFolder(model, path, false);
}

TBackupFolderRef CreateBackupFolderInfo(const TMyBackupFileInfo& model, std::string_view path) {
  return WalkFolder(model, path, true);
}

TBackupFileRef ReadBackupFileInfo(const TMyBackupFileInfo& model, std::string_view path) {
  return WalkFile(model, path, false);
}

TBackupFileRef CreateBackupFileInfo(const TMyBackupFileInfo& model, std::string_view path) {
  return WalkFile(model, path, true);
}

int ReadBackupCopyCount(const TBackupFileInfo& file) { return file.LoadedCount(); }

TBackupStatus ReadBackupStatus(const TBackupFileInfo& file, int copy_count) {
  const int loaded = file.LoadedCount();
  // With copy_count 3: 3 loaded gives Completed, 1 Partially completed, 0 Incompleted. A
  // copy_count of 0 or below gives Completed even with no copies.
  if (loaded >= copy_count) return TBackupStatus::Completed;
  if (loaded > 0) return TBackupStatus::PartiallyCompleted;
  return TBackupStatus::Incompleted;
}

std::string ReadShowBackupStatus(const TBackupFileInfo& file) {
  bool pending = false;
  bool offline = false;
  // Any Loading copy returns at once; Pending beats Offline in whatever order the copies come.
  for (const TCopyInfo& copy : file.CopyInfoHash) {
    if (copy.CopyStatus == TCopyStatus::Loading) return std::string(CopyStatusWord::Loading);
    pending = pending || copy.CopyStatus == TCopyStatus::Pending;
    offline = offline || copy.CopyStatus == TCopyStatus::Offline;
  }
  if (pending) return std::string(CopyStatusWord::Pending);
  if (offline) return std::string(CopyStatusWord::Offline);
  return std::string(BackupStatusText(file.BackupStatus));
}

std::string NodePath(const TBackupPathInfo& item, const TBackupFileBaseInfo& node) {
  if (node.Parent == nullptr) return item.FullPath;
  if (item.IsFileItem()) return item.FullPath;  // the one file below a single-file root
  // Names are collected from the node up to just below the root, then joined in reverse: item C:\A
  // with c.txt under B gives [c.txt, B], then C:\A\B\c.txt.
  std::vector<const std::string*> names;
  for (const TBackupFileBaseInfo* at = &node; at->Parent != nullptr; at = at->Parent) names.push_back(&at->FileName);
  std::string path = item.FullPath;
  for (auto it = names.rbegin(); it != names.rend(); ++it) path = BackupPathText::Join(path, **it, item.Separator());
  return path;
}

}  // namespace hw::MyBackupInfoRead
