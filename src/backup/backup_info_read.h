// MyBackupInfoRead: finding items, folders and files of the backup model by
// path, and working out file statuses. The caller holds the model's data lock
// (or runs on its queue). Not thread-safe on its own.
#pragma once

#include <string>
#include <string_view>

#include "backup/backup_path_info.h"
#include "backup/backup_tree.h"

namespace hw {

class TMyBackupFileInfo;

struct TBackupFolderRef {
  TBackupPathInfo* Item = nullptr;
  TBackupFolderInfo* Folder = nullptr;
};

struct TBackupFileRef {
  TBackupPathInfo* Item = nullptr;
  TBackupFolderInfo* Parent = nullptr;
  TBackupFileInfo* File = nullptr;
};

namespace MyBackupInfoRead {

// The item whose path equals `path` or contains it; when items nest (state
// files of older versions allowed that), the one with the longest path.
TBackupPathInfo* ReadBackupPathInfo(const TMyBackupFileInfo& model, std::string_view path);

// The folder node of `path`: the item's root for the item path itself. The
// Create form adds missing folders ("Empty") on the way.
TBackupFolderRef ReadBackupFolderInfo(const TMyBackupFileInfo& model, std::string_view path);
TBackupFolderRef CreateBackupFolderInfo(const TMyBackupFileInfo& model, std::string_view path);

// The file node of `path`: for a "File" item the item path itself names the
// root's one file. The Create form adds it ("Incompleted") and missing folders.
TBackupFileRef ReadBackupFileInfo(const TMyBackupFileInfo& model, std::string_view path);
TBackupFileRef CreateBackupFileInfo(const TMyBackupFileInfo& model, std::string_view path);

// Number of "Loaded" copies.
int ReadBackupCopyCount(const TBackupFileInfo& file);
// "Completed" with at least `copy_count` loaded copies, "Partially completed"
// with some, else "Incompleted".
TBackupStatus ReadBackupStatus(const TBackupFileInfo& file, int copy_count);
// The busiest copy state wins ("Loading", "Pending", "Offline"), else the stored status.
std::string ReadShowBackupStatus(const TBackupFileInfo& file);

// The full path of a node of `item`.
std::string NodePath(const TBackupPathInfo& item, const TBackupFileBaseInfo& node);

}  // namespace MyBackupInfoRead

}  // namespace hw
