// The cloud store in the state file (area "mcpi", list "cph"): node names,
// lookups and the XML commands that keep it in step with the model. The
// commands run on the save thread, posted through MyCloudFileXmlWrite; the
// lookups belong to whoever holds the document. Paths are model keys
// (cloud_paths.h); a malformed one writes nothing. Not thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "core/change_queue/change_info.h"
#include "core/util/date_time.h"

namespace hw {

namespace CloudXmlName {
inline constexpr const char* FullPath = "fp";
inline constexpr const char* OwnerList = "cfl";    // under a cloud path entry
inline constexpr const char* OwnerID = "cpi";
inline constexpr const char* UsedSpace = "us";
inline constexpr const char* FileCount = "fc";
inline constexpr const char* OwnerRoot = "cp";
inline constexpr const char* FileName = "fn";
inline constexpr const char* FolderList = "cfdl";
inline constexpr const char* FileList = "cfl";     // under a folder node
inline constexpr const char* FileSize = "fs";
inline constexpr const char* FileTime = "ft";
inline constexpr const char* FileStatus = "fss";
}  // namespace CloudXmlName

namespace CloudXmlRead {
// The cloud path entry equal to or holding `path`.
pugi::xml_node ReadCloudPath(std::string_view path);
// The owner entry of `path`.
pugi::xml_node ReadCloudPc(bool create, std::string_view path);
// The folder node of `path`; the owner's "cp" for the owner key.
pugi::xml_node ReadCloudFolder(bool create, std::string_view path);
pugi::xml_node ReadCloudFile(bool create, std::string_view path);
}  // namespace CloudXmlRead

class TCloudXmlChange : public TChangeInfo {
 public:
  void Update() final;

 protected:
  virtual void Write() = 0;
};

class TCloudPathAddXml : public TCloudXmlChange {
 public:
  explicit TCloudPathAddXml(std::string full_path) : FullPath(std::move(full_path)) {}
  std::string FullPath;

 protected:
  void Write() override;
};

class TCloudPathRemoveXml : public TCloudXmlChange {
 public:
  explicit TCloudPathRemoveXml(std::string full_path) : FullPath(std::move(full_path)) {}
  std::string FullPath;

 protected:
  void Write() override;
};

class TCloudFileAddXml : public TCloudXmlChange {
 public:
  TCloudFileAddXml(std::string cloud_file_path, std::int64_t file_size, DateTime file_time, std::string file_status)
      : CloudFilePath(std::move(cloud_file_path)), FileSize(file_size), FileTime(file_time),
        FileStatus(std::move(file_status)) {}
  std::string CloudFilePath;
  std::int64_t FileSize;
  DateTime FileTime;
  std::string FileStatus;

 protected:
  void Write() override;
};

class TCloudFileStatusSetXml : public TCloudXmlChange {
 public:
  TCloudFileStatusSetXml(std::string cloud_file_path, std::string file_status)
      : CloudFilePath(std::move(cloud_file_path)), FileStatus(std::move(file_status)) {}
  std::string CloudFilePath;
  std::string FileStatus;

 protected:
  void Write() override;
};

class TCloudFileRemoveXml : public TCloudXmlChange {
 public:
  explicit TCloudFileRemoveXml(std::string cloud_file_path) : CloudFilePath(std::move(cloud_file_path)) {}
  std::string CloudFilePath;

 protected:
  void Write() override;
};

// Existing owner entry: "us" += UsedSpace, "fc" += FileCount.
class TCloudPcUsedSpaceAddXml : public TCloudXmlChange {
 public:
  TCloudPcUsedSpaceAddXml(std::string full_path, std::int64_t used_space, std::int32_t file_count = 1)
      : FullPath(std::move(full_path)), UsedSpace(used_space), FileCount(file_count) {}
  std::string FullPath;
  std::int64_t UsedSpace;
  std::int32_t FileCount;

 protected:
  void Write() override;
};

class TCloudPcUsedSpaceSetXml : public TCloudXmlChange {
 public:
  TCloudPcUsedSpaceSetXml(std::string full_path, std::int64_t used_space, std::int32_t file_count)
      : FullPath(std::move(full_path)), UsedSpace(used_space), FileCount(file_count) {}
  std::string FullPath;
  std::int64_t UsedSpace;
  std::int32_t FileCount;

 protected:
  void Write() override;
};

class TCloudPcFolderRemoveXml : public TCloudXmlChange {
 public:
  explicit TCloudPcFolderRemoveXml(std::string cloud_pc_path) : CloudPcPath(std::move(cloud_pc_path)) {}
  std::string CloudPcPath;

 protected:
  void Write() override;
};

}  // namespace hw
