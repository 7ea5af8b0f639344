/*
 * Two model commands each copy the model's file or folder tree at a path into a
 * TBackupCopySnapshot and queue a walk with AddWalk; the walk's Update then visits every file of
 * its copy through ForEachFile and never reads the live model. TRemoveBackupHandle collects the
 * holders of loaded or offline copies and sends each of them one remove notice for the whole path.
 * TBackupFolderCopyRemoveWalk runs, for one holder, the remove handle that fits each copy's
 * status.
 */
#include "backup/backup_remove_walks.h"

#include <set>
#include <thread>

#include "backup/backup_area_hooks.h"
#include "backup/backup_handles.h"
#include "backup/backup_path_text.h"
#include "backup/backup_snapshot_reads.h"
#include "backup/backup_words.h"
#include "core/util/path_text.h"

namespace hw {

namespace {

// Entries visited between two yields; files and subfolders both count.
constexpr int kWalkBatch = 10;

// Visits every file of the snapshot with its full path, giving way every few files.
template <class Visit>
void ForEachFile(const TBackupCopySnapshot& snapshot, Visit&& visit) {
  int batch = 0;
  auto step = [&batch] {
    if (++batch >= kWalkBatch) {
      batch = 0;
      std::this_thread::yield();
    }
  };
  if (snapshot.File) {
    visit(snapshot.FullPath, *snapshot.File);
    return;
  }
  if (!snapshot.Folder) return;
  const char separator = MyFilePath::getSeparator(snapshot.FullPath);
  struct Level {
    std::string path;
    const TTempBackupFolderInfo* folder;
  };
  // An explicit stack rather than recursion, so depth costs heap, not call stack; the last folder
  // pushed is walked next.
  std::vector<Level> levels{{snapshot.FullPath, &*snapshot.Folder}};
  while (!levels.empty()) {
    const Level level = levels.back();
    levels.pop_back();
    for (const auto& [name, file] : level.folder->TempBackupFileHash) {
      step();
      visit(level.folder->IsRootItem() ? level.path : BackupPathText::Join(level.path, name, separator), *file);
    }
    for (const auto& [name, folder] : level.folder->TempBackupFolderHash) {
      step();
      levels.push_back({BackupPathText::Join(level.path, name, separator), folder.get()});
    }
  }
}

}  // namespace

std::optional<TBackupCopySnapshot> TakeCopySnapshot(const TMyBackupFileInfo& model, const std::string& path) {
  TBackupCopySnapshot snapshot;
  snapshot.FullPath = path;
  snapshot.File = TFindTempBackupFileInfo::get(model, path);
  if (!snapshot.File) snapshot.Folder = TFindTempBackupFolderInfo::get(model, path, true);
  // Neither a file nor a folder is known at the path: callers queue nothing for it.
  if (!snapshot.File && !snapshot.Folder) return std::nullopt;
  return snapshot;
}

void TBackupFileRemoveNotifyInfo::UpdateBackup(TMyBackupFileInfo& model) {
  auto snapshot = TakeCopySnapshot(model, FullPath);
  if (!snapshot) return;
  const std::string type(snapshot->File ? BackupPathType::File : BackupPathType::Folder);
  model.AddWalk(std::make_unique<TRemoveBackupHandle>(type, std::move(*snapshot)));
}

void TRemoveBackupHandle::Update() {
  // A set, so a holder gets one notice however many files it holds: one with copies of 300 files
  // below the path gets a single NotifyCopyRemove.
  std::set<std::string> owners;
  ForEachFile(Snapshot, [&](const std::string& path, const TTempBackupFileInfo& file) {
    for (const auto& [owner, copy] : file.TempCopyHash) {
      if (copy->Status == CopyStatusWord::Loaded) {
        owners.insert(owner);
      } else if (copy->Status == CopyStatusWord::Offline) {
        owners.insert(owner);
        // Offline copies also lose their pending upload, file by file; copies in any other status
        // are skipped.
        BackupHooks().RemoveOfflineUpload(owner, path);
      }
    }
  });
  for (const std::string& owner : owners) BackupHooks().NotifyCopyRemove(owner, Snapshot.FullPath, PathType);
}

void TBackupFolderCopyRemoveInfo::UpdateBackup(TMyBackupFileInfo& model) {
  std::vector<std::string> paths;
  for (const auto& [key, item] : model.BackupPathInfoHash) {
    if (BackupPathText::IsEqualOrBelow(item->FullPath, FilePath, item->Separator())) paths.push_back(item->FullPath);
  }
  // No item matched: FilePath itself is tried; if the model has nothing there either, no walk is
  // queued.
  if (paths.empty()) paths.push_back(FilePath);
  std::vector<TBackupCopySnapshot> snapshots;
  for (const std::string& path : paths) {
    if (auto snapshot = TakeCopySnapshot(model, path)) snapshots.push_back(std::move(*snapshot));
  }
  if (!snapshots.empty()) model.AddWalk(std::make_unique<TBackupFolderCopyRemoveWalk>(CopyOwner, std::move(snapshots)));
}

void TBackupFolderCopyRemoveWalk::Update() {
  for (const TBackupCopySnapshot& snapshot : Snapshots) {
    ForEachFile(snapshot, [&](const std::string& path, const TTempBackupFileInfo& file) {
      const TTempCopyInfo* copy = file.TempCopyHash.Find(CopyOwner);
      if (copy == nullptr) return;
      if (copy->Status == CopyStatusWord::Loaded) {
        // The handle is built and run here on the walk's thread, one per file this holder has a
        // copy of.
        TBackupCopyLoadedRemoveHandle(path, CopyOwner).Update();
      } else {
        TBackupCopyRemoveHandle(path, CopyOwner).Update();
      }
    });
  }
}

}  // namespace hw
