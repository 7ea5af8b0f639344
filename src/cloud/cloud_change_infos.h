// The commands of the cloud model's data queue. Paths are model keys
// (cloud_paths.h); a command naming a path outside every cloud path, a
// malformed one, or a missing node does nothing. Each runs once on the model's
// handler thread under its data lock.
#pragma once

#include <cstdint>
#include <string>

#include "cloud/my_cloud_file_info.h"
#include "core/util/date_time.h"

namespace hw {

class TCloudPathAddInfo : public TCloudChangeInfo {
 public:
  explicit TCloudPathAddInfo(std::string full_path) : FullPath(std::move(full_path)) {}
  std::string FullPath;
  void UpdateCloud(TMyCloudFileInfo& model) override;
};

// Every owner of the path is told to forget what it backs up here, then the
// path goes with its whole tree.
class TCloudPathRemoveInfo : public TCloudChangeInfo {
 public:
  explicit TCloudPathRemoveInfo(std::string full_path) : FullPath(std::move(full_path)) {}
  std::string FullPath;
  void UpdateCloud(TMyCloudFileInfo& model) override;
};

// Creates the owner entry, folders and file as needed and sets size, time and
// status (empty reads as "Loaded": a file found complete on disk). A counted
// copy stays counted at its old size until it completes again.
class TCloudFileAddInfo : public TCloudChangeInfo {
 public:
  TCloudFileAddInfo(std::string download_path, std::int64_t file_size, DateTime file_time, std::string file_status)
      : DownloadPath(std::move(download_path)), FileSize(file_size), FileTime(file_time),
        FileStatus(std::move(file_status)) {}
  std::string DownloadPath;
  std::int64_t FileSize;
  DateTime FileTime;
  std::string FileStatus;
  void UpdateCloud(TMyCloudFileInfo& model) override;
};

class TCloudFileStatusSetInfo : public TCloudChangeInfo {
 public:
  TCloudFileStatusSetInfo(std::string download_path, std::string file_status)
      : DownloadPath(std::move(download_path)), FileStatus(std::move(file_status)) {}
  std::string DownloadPath;
  std::string FileStatus;
  void UpdateCloud(TMyCloudFileInfo& model) override;
};

// Removes the last component (file or folder) from its parent; counted copies
// below it leave the owner's totals.
class TCloudFileRemoveInfo : public TCloudChangeInfo {
 public:
  explicit TCloudFileRemoveInfo(std::string download_path) : DownloadPath(std::move(download_path)) {}
  std::string DownloadPath;
  void UpdateCloud(TMyCloudFileInfo& model) override;
};

// Counts the copy at FullPath (a file key) in its owner's totals with size
// UsesSpace: once, however often it completes; a counted copy of another size
// changes the total by the difference. A FullPath that is no file of the model
// changes nothing. The new totals go to the state file from here, in model order.
class TCloudPcUsedSpaceAddInfo : public TCloudChangeInfo {
 public:
  TCloudPcUsedSpaceAddInfo(std::string full_path, std::int64_t uses_space)
      : FullPath(std::move(full_path)), UsesSpace(uses_space) {}
  std::string FullPath;
  std::int64_t UsesSpace;
  void UpdateCloud(TMyCloudFileInfo& model) override;
};

// Sets an owner's totals (start-up reading, cloud scan). Every copy of the
// owner not "Loading" counts as part of them from now on.
class TCloudPcUsedSpaceSetInfo : public TCloudChangeInfo {
 public:
  TCloudPcUsedSpaceSetInfo(std::string full_path, std::int64_t uses_space, std::int32_t file_count)
      : FullPath(std::move(full_path)), UsesSpace(uses_space), FileCount(file_count) {}
  std::string FullPath;
  std::int64_t UsesSpace;
  std::int32_t FileCount;
  void UpdateCloud(TMyCloudFileInfo& model) override;
};

// Deletes the owner entry of CloudPcPath (cloud path + sep + owner ID).
class TCloudPcFolderRemoveInfo : public TCloudChangeInfo {
 public:
  explicit TCloudPcFolderRemoveInfo(std::string cloud_pc_path) : CloudPcPath(std::move(cloud_pc_path)) {}
  std::string CloudPcPath;
  void UpdateCloud(TMyCloudFileInfo& model) override;
};

// Hands every cloud path to the cloud scan.
class TCloudPathScanAllInfo : public TCloudChangeInfo {
 public:
  void UpdateCloud(TMyCloudFileInfo& model) override;
};

// Sets IsCloudXmlReadCompleted: every command the start-up reader posted has run.
class TCloudXmlReadCompleted : public TCloudChangeInfo {
 public:
  void UpdateCloud(TMyCloudFileInfo& model) override;
};

}  // namespace hw
