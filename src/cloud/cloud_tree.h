// The cloud model's records: cloud paths, one owner folder per computer whose
// copies are kept, and each owner's tree of folders and files in the owner's
// own path layout. Value types owned by the model; not thread-safe (the model's
// data lock guards them).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/file_tree/file_base_info.h"
#include "core/file_tree/string_dictionary.h"

namespace hw {

namespace CloudFileStatus {
inline constexpr const char* Loading = "Loading";
inline constexpr const char* Loaded = "Loaded";
}  // namespace CloudFileStatus

struct TCloudFileBaseInfo : TFileBaseInfo {
  TCloudFileBaseInfo() = default;
  explicit TCloudFileBaseInfo(std::string name) : TFileBaseInfo(std::move(name)) {}
};

struct TCloudFileInfo : TCloudFileBaseInfo {
  std::string FileStatus = CloudFileStatus::Loading;
  // Whether CountedSize is part of the owner's UsedSpace and the file of its
  // FileCount: a copy is counted once, whatever arrives twice.
  bool IsCounted = false;
  std::int64_t CountedSize = 0;

  TCloudFileInfo() = default;
  explicit TCloudFileInfo(std::string name) : TCloudFileBaseInfo(std::move(name)) {}
};

class TCloudFolderInfo : public TCloudFileBaseInfo {
 public:
  TStringDictionary<TCloudFileInfo> CloudFileInfoHash;
  TStringDictionary<TCloudFolderInfo> CloudFolderInfoHash;

  TCloudFolderInfo() = default;
  explicit TCloudFolderInfo(std::string name) : TCloudFileBaseInfo(std::move(name)) {}

  // Adds a missing folder or file; returns the folder (file) by that name, or
  // null when the name is taken by the other kind.
  TCloudFolderInfo* AddFolder(const std::string& name);
  TCloudFileInfo* AddFile(const std::string& name);
  // Removes the name from both tables.
  void RemoveChild(const std::string& name);
};

struct TCloudPcFolderInfo {
  std::string CloudPcID;
  std::int32_t FileCount = 0;
  std::int64_t UsedSpace = 0;
  TCloudFolderInfo CloudFolderInfo;

  explicit TCloudPcFolderInfo(std::string pc_id) : CloudPcID(pc_id), CloudFolderInfo(std::move(pc_id)) {}
};

struct TCloudPathInfo {
  std::string FullPath;
  TStringDictionary<TCloudPcFolderInfo> CloudPcFolderInfoHash;

  explicit TCloudPathInfo(std::string full_path) : FullPath(std::move(full_path)) {}
};

}  // namespace hw
