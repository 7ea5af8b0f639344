// The rule every scanner applies to compare one folder level on disk with its
// snapshot: which files are unchanged, changed or new, which folders are
// present or new, and which snapshot entries no longer exist on disk.
// Symbolic links and other non-regular entries are neither files nor folders
// here. Pure functions over values; thread-safe.
#pragma once

#include <utility>
#include <vector>

#include "core/file_tree/file_base_info.h"
#include "core/file_tree/string_dictionary.h"
#include "core/file_tree/temp_backup_info.h"
#include "core/file_tree/temp_cloud_info.h"
#include "core/file_tree/temp_folder_info.h"
#include "core/util/time_text.h"
#include "platform/file_system.h"

namespace hw {

// Same size to the byte and last-write times less than 5 seconds apart.
inline bool FileMatchesSnapshot(const platform::DirEntry& disk, const TFileBaseInfo& snapshot) {
  return disk.size == snapshot.FileSize && MyDatetime::Equals(disk.last_write, snapshot.LastWriteTime);
}

template <class Record>
struct TMatchedEntry {
  platform::DirEntry Disk;
  Record Snapshot;
};

template <class FileRecord, class FolderRecord>
struct TFolderDifference {
  std::vector<TMatchedEntry<FileRecord>> UnchangedFiles;
  std::vector<TMatchedEntry<FileRecord>> ChangedFiles;
  std::vector<platform::DirEntry> NewFiles;
  std::vector<TMatchedEntry<FolderRecord>> PresentFolders;
  std::vector<platform::DirEntry> NewFolders;
  // Snapshot entries that the listing did not contain: gone from disk.
  TStringDictionary<FileRecord> RemovedFiles;
  TStringDictionary<FolderRecord> RemovedFolders;
};

// Consumes the snapshot's two maps: matched entries move into the result and
// whatever is left becomes the removed entries.
template <class FileRecord, class FolderRecord>
TFolderDifference<FileRecord, FolderRecord> CompareFolderEntries(
    const std::vector<platform::DirEntry>& disk_entries, TStringDictionary<FileRecord> files,
    TStringDictionary<FolderRecord> folders) {
  TFolderDifference<FileRecord, FolderRecord> result;
  for (const platform::DirEntry& entry : disk_entries) {
    if (entry.kind == platform::EntryKind::File) {
      auto known = files.Take(entry.name);
      if (!known) {
        result.NewFiles.push_back(entry);
        continue;
      }
      auto& bucket = FileMatchesSnapshot(entry, *known) ? result.UnchangedFiles : result.ChangedFiles;
      bucket.push_back({entry, std::move(*known)});
    } else if (entry.kind == platform::EntryKind::Directory) {
      auto known = folders.Take(entry.name);
      if (!known) {
        result.NewFolders.push_back(entry);
        continue;
      }
      result.PresentFolders.push_back({entry, std::move(*known)});
    }
  }
  result.RemovedFiles = std::move(files);
  result.RemovedFolders = std::move(folders);
  return result;
}

using TTempFolderDifference = TFolderDifference<TTempFileInfo, TTempFolderInfo>;
using TTempBackupFolderDifference = TFolderDifference<TTempBackupFileInfo, TTempBackupFolderInfo>;
using TTempCloudFolderDifference = TFolderDifference<TTempCloudFileInfo, TTempCloudFolderInfo>;

inline TTempFolderDifference CompareWithSnapshot(const std::vector<platform::DirEntry>& disk_entries,
                                                 TTempFolderInfo snapshot) {
  return CompareFolderEntries(disk_entries, std::move(snapshot.TempFileHash),
                              std::move(snapshot.TempFolderHash));
}

inline TTempBackupFolderDifference CompareWithSnapshot(
    const std::vector<platform::DirEntry>& disk_entries, TTempBackupFolderInfo snapshot) {
  return CompareFolderEntries(disk_entries, std::move(snapshot.TempBackupFileHash),
                              std::move(snapshot.TempBackupFolderHash));
}

inline TTempCloudFolderDifference CompareWithSnapshot(
    const std::vector<platform::DirEntry>& disk_entries, TTempCloudFolderInfo snapshot) {
  return CompareFolderEntries(disk_entries, std::move(snapshot.TempCloudFileHash),
                              std::move(snapshot.TempCloudFolderHash));
}

}  // namespace hw
