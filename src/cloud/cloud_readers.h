// Locked snapshot readers of the cloud model: each takes the data lock, copies
// what it needs and releases it, so callers work on their own copies.
// Thread-safe; each returns an empty result while MyCloudFileInfo is absent.
#pragma once

#include <string>
#include <vector>

#include "core/file_tree/temp_cloud_info.h"
#include "core/file_tree/temp_folder_info.h"

namespace hw {

class TMyCloudFileInfo;

// The folder's "Loaded" files (name, size, time) and its subfolder names
// (network search and restore).
class TFindCloudTempFolderInfo {
 public:
  explicit TFindCloudTempFolderInfo(std::string folder_path) : FolderPath(std::move(folder_path)) {}
  TTempFolderInfo get() const;
  TTempFolderInfo get(TMyCloudFileInfo& model) const;
  std::string FolderPath;
};

// Every file of the folder with its status, and its subfolder names (cloud scan, online check).
class TFindTempCloudFolderInfo {
 public:
  explicit TFindTempCloudFolderInfo(std::string folder_path) : FolderPath(std::move(folder_path)) {}
  TTempCloudFolderInfo get() const;
  TTempCloudFolderInfo get(TMyCloudFileInfo& model) const;
  std::string FolderPath;
};

// The owner IDs of the cloud path holding `path`.
class TFindCloudPcIDList {
 public:
  explicit TFindCloudPcIDList(std::string path) : Path(std::move(path)) {}
  std::vector<std::string> get() const;
  std::vector<std::string> get(TMyCloudFileInfo& model) const;
  std::string Path;
};

// cloud path + sep + owner ID for every cloud path holding a folder for the owner.
class TFindCloudPcPathListInfo {
 public:
  explicit TFindCloudPcPathListInfo(std::string pc_id) : PcID(std::move(pc_id)) {}
  std::vector<std::string> get() const;
  std::vector<std::string> get(TMyCloudFileInfo& model) const;
  std::string PcID;
};

}  // namespace hw
