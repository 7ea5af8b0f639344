/*
 * Turns the receiving side's copy events into paired commands: each call posts to the cloud model
 * and to the state-file writer under the same key from CloudCopyKey. Counting in the owner's used
 * space is left to the model's TCloudPcUsedSpaceAddInfo, so these functions only say which size
 * completed.
 */
#include "cloud/cloud_copy_filing.h"

#include <memory>

#include "cloud/cloud_change_infos.h"
#include "cloud/cloud_paths.h"
#include "cloud/cloud_xml.h"
#include "core/fronts/core_fronts.h"
#include "core/util/confine.h"
#include "platform/file_system.h"

namespace hw {

namespace {

std::optional<std::string> KeyToPost(const std::string& cloud_path, std::string_view owner_id,
                                     std::string_view source_path) {
  // Both queues are checked up front so that a pair is never half posted.
  if (MyCloudFileInfo == nullptr || MyCloudFileXmlWrite == nullptr) return std::nullopt;
  return CloudCopyKey(cloud_path, owner_id, source_path);
}

void PostLoading(const std::string& key, std::int64_t file_size, DateTime file_time) {
  MyCloudFileInfo->AddChange(
      std::make_unique<TCloudFileAddInfo>(key, file_size, file_time, CloudFileStatus::Loading));
  MyCloudFileXmlWrite->AddChange(
      std::make_unique<TCloudFileAddXml>(key, file_size, file_time, CloudFileStatus::Loading));
}

void PostComplete(const std::string& key, std::int64_t file_size) {
  MyCloudFileInfo->AddChange(std::make_unique<TCloudFileStatusSetInfo>(key, CloudFileStatus::Loaded));
  // Counts the copy once; the model posts the owner's new totals to the state file.
  MyCloudFileInfo->AddChange(std::make_unique<TCloudPcUsedSpaceAddInfo>(key, file_size));
  MyCloudFileXmlWrite->AddChange(std::make_unique<TCloudFileStatusSetXml>(key, CloudFileStatus::Loaded));
}

}  // namespace

bool CloudRecordLoading(const std::string& cloud_path, std::string_view owner_id, std::string_view source_path,
                        std::int64_t file_size, DateTime file_time) {
  const auto key = KeyToPost(cloud_path, owner_id, source_path);
  // A negative size is rejected before anything is posted.
  if (!key || file_size < 0) return false;
  PostLoading(*key, file_size, file_time);
  return true;
}

bool CloudCompleteCopy(const std::string& cloud_path, std::string_view owner_id, std::string_view source_path,
                       std::int64_t file_size) {
  const auto key = KeyToPost(cloud_path, owner_id, source_path);
  if (!key || file_size < 0) return false;
  PostComplete(*key, file_size);
  return true;
}

bool CloudRecordExisting(const std::string& cloud_path, std::string_view owner_id, std::string_view source_path,
                         std::int64_t file_size, DateTime file_time) {
  const auto key = KeyToPost(cloud_path, owner_id, source_path);
  if (!key || file_size < 0) return false;
  PostLoading(*key, file_size, file_time);
  // The order matters: the status and used-space commands find only an existing file, which the
  // Loading record creates first.
  PostComplete(*key, file_size);
  return true;
}

bool CloudRemoveCopy(const std::string& cloud_path, std::string_view owner_id, std::string_view source_path,
                     bool delete_file) {
  const auto key = KeyToPost(cloud_path, owner_id, source_path);
  const auto disk = CloudCopyDiskPath(cloud_path, owner_id, source_path);
  // The model key and the disk path must both be valid, or nothing is removed.
  if (!key || !disk) return false;
  // Only a regular file reached without a symbolic link is deleted. A failed delete is not
  // checked, and the records go either way.
  if (delete_file && !HasSymlinkBetween(cloud_path, *disk) && platform::IsRegularFile(*disk)) {
    platform::RemoveFile(*disk);
  }
  MyCloudFileInfo->AddChange(std::make_unique<TCloudFileRemoveInfo>(*key));
  MyCloudFileXmlWrite->AddChange(std::make_unique<TCloudFileRemoveXml>(*key));
  return true;
}

}  // namespace hw
