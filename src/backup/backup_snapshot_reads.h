// Snapshot readers of the backup model: each takes the model's data lock,
// copies what a worker needs into plain records (file_tree), and lets go, so
// scanners and walks work on the copy without holding the lock. Thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_tree/temp_backup_info.h"
#include "core/file_tree/temp_folder_info.h"
#include "net/registry/net_pc_records.h"

namespace hw {

class TMyBackupFileInfo;

// One folder level: files with size and time, subfolder names (and times).
// FileSize is the folder's total bytes. A root of a "File" item is marked
// (IsRootItem). A folder unknown to the model gives an empty snapshot.
struct TFindBackupTempFolderInfo {
  static TTempFolderInfo get(const TMyBackupFileInfo& model, std::string_view folder_path);
};

// One folder with its files' copies; `deep` copies every level below too
// (walks), otherwise subfolders come without content.
struct TFindTempBackupFolderInfo {
  static std::optional<TTempBackupFolderInfo> get(const TMyBackupFileInfo& model, std::string_view folder_path,
                                                  bool deep = false);
};

struct TFindTempBackupFileInfo {
  static std::optional<TTempBackupFileInfo> get(const TMyBackupFileInfo& model, std::string_view file_path);
};

// For an item path its FolderSpace; otherwise the size of the named subfolder
// or file in its parent node; else 0.
struct TBackupFileReadSizeInfo {
  static std::int64_t get(const TMyBackupFileInfo& model, std::string_view path);
};

// For an item path its FileCount; for a subfolder its FileCount; for a file 1; else 0.
struct TBackupFileReadCountInfo {
  static std::int32_t get(const TMyBackupFileInfo& model, std::string_view path);
};

// Every item as this computer reports it to the group (password as its MD5).
struct TFindBackupPathInfo {
  static std::vector<TNetPcBackupPathInfo> get(const TMyBackupFileInfo& model);
};

struct TFindBackupFullPathInfo {
  static std::vector<std::string> get(const TMyBackupFileInfo& model);
};

// The items with at least one owner among `pc_ids`.
struct TFindBackupPathInPcInfo {
  static std::vector<std::string> get(const TMyBackupFileInfo& model, const std::set<std::string>& pc_ids);
};

}  // namespace hw
