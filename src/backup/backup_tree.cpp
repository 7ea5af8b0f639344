/*
 * Implements the mirror tree's node operations. Copy lists are searched linearly by owner.
 * AddFolder, AddFile, RemoveChild, ClearChildren and SetBackupStatus each adjust
 * child_status_count_, so ChildrenStatus reads the counts instead of walking the children.
 */
#include "backup/backup_tree.h"

#include <algorithm>

namespace hw {

TCopyInfo* TBackupFileInfo::FindCopy(std::string_view owner) {
  for (TCopyInfo& copy : CopyInfoHash) {
    if (copy.CopyOwner == owner) return &copy;
  }
  return nullptr;
}

const TCopyInfo* TBackupFileInfo::FindCopy(std::string_view owner) const {
  // The const overload reuses the mutable search and returns the pointer as const.
  return const_cast<TBackupFileInfo*>(this)->FindCopy(owner);
}

std::optional<TCopyStatus> TBackupFileInfo::SetCopy(const std::string& owner, TCopyStatus status) {
  if (TCopyInfo* copy = FindCopy(owner)) {
    const TCopyStatus old = copy->CopyStatus;
    copy->CopyStatus = status;
    return old;
  }
  // A new owner is appended; nullopt tells the caller there was no previous copy.
  CopyInfoHash.push_back({owner, status});
  return std::nullopt;
}

std::optional<TCopyStatus> TBackupFileInfo::RemoveCopy(std::string_view owner) {
  auto it = std::find_if(CopyInfoHash.begin(), CopyInfoHash.end(),
                         [owner](const TCopyInfo& copy) { return copy.CopyOwner == owner; });
  if (it == CopyInfoHash.end()) return std::nullopt;
  const TCopyStatus old = it->CopyStatus;
  CopyInfoHash.erase(it);
  return old;
}

int TBackupFileInfo::LoadedCount() const {
  return static_cast<int>(std::count_if(CopyInfoHash.begin(), CopyInfoHash.end(), [](const TCopyInfo& copy) {
    return copy.CopyStatus == TCopyStatus::Loaded;
  }));
}

TBackupFolderInfo::~TBackupFolderInfo() = default;

TBackupFolderInfo& TBackupFolderInfo::AddFolder(std::string_view name) {
  // An existing child is returned untouched, so it is not counted twice.
  if (TBackupFolderInfo* existing = BackupFolderHash.Find(name)) return *existing;
  auto folder = std::make_unique<TBackupFolderInfo>(std::string(name));
  folder->Parent = this;
  // A new child is counted under its starting status, so the counts cover every child from the
  // start.
  CountChild(folder->BackupStatus, +1);
  return BackupFolderHash.Add(std::move(folder));
}

TBackupFileInfo& TBackupFolderInfo::AddFile(std::string_view name) {
  if (TBackupFileInfo* existing = BackupFileHash.Find(name)) return *existing;
  auto file = std::make_unique<TBackupFileInfo>(std::string(name));
  file->Parent = this;
  CountChild(file->BackupStatus, +1);
  return BackupFileHash.Add(std::move(file));
}

void TBackupFolderInfo::RemoveChild(std::string_view name) {
  // Both tables are tried, since a folder and a file may share a name. Each removed child's count
  // is dropped under its current status.
  if (auto folder = BackupFolderHash.Take(name)) CountChild(folder->BackupStatus, -1);
  if (auto file = BackupFileHash.Take(name)) CountChild(file->BackupStatus, -1);
}

void TBackupFolderInfo::ClearChildren() {
  BackupFolderHash.Clear();
  BackupFileHash.Clear();
  // The children go away with their tables, so every count drops to zero with them.
  child_status_count_.fill(0);
}

std::int64_t TBackupFolderInfo::ReadChildSize(std::string_view name) const {
  if (const TBackupFolderInfo* folder = BackupFolderHash.Find(name)) return folder->FileSize;
  if (const TBackupFileInfo* file = BackupFileHash.Find(name)) return file->FileSize;
  return 0;
}

TBackupStatus TBackupFolderInfo::ChildrenStatus() const {
  // Empty children are never checked. Example: Completed 2 and Incompleted 1 make two kinds,
  // giving PartiallyCompleted; Completed 3 alone gives Completed; only Empty children give Empty.
  TBackupStatus found = TBackupStatus::Empty;
  int kinds = 0;
  for (TBackupStatus status :
       {TBackupStatus::Incompleted, TBackupStatus::PartiallyCompleted, TBackupStatus::Completed}) {
    if (ChildCount(status) > 0) {
      found = status;
      ++kinds;
    }
  }
  return kinds > 1 ? TBackupStatus::PartiallyCompleted : found;
}

// Does nothing for an unchanged status. Otherwise the parent's count moves from the old status to
// the new one, which is why the node is updated only afterwards.
void SetBackupStatus(TBackupFileBaseInfo& node, TBackupStatus status) {
  if (node.BackupStatus == status) return;
  if (node.Parent != nullptr) {
    node.Parent->CountChild(node.BackupStatus, -1);
    node.Parent->CountChild(status, +1);
  }
  node.BackupStatus = status;
}

}  // namespace hw
