/*
 * Each reader holds the model's data lock for its whole get, finds its node through
 * ReadCloudFolder or ReadCloudPath, and copies only entry data into temp records, so nothing
 * points into the model after the lock is released. The get without arguments reads the global
 * model and falls back to an empty result.
 */
#include "cloud/cloud_readers.h"

#include "cloud/cloud_paths.h"
#include "cloud/my_cloud_file_info.h"

namespace hw {

using namespace MyCloudFileInfoRead;

TTempFolderInfo TFindCloudTempFolderInfo::get() const {
  return MyCloudFileInfo != nullptr ? get(*MyCloudFileInfo) : TTempFolderInfo();
}

TTempFolderInfo TFindCloudTempFolderInfo::get(TMyCloudFileInfo& model) const {
  auto guard = model.LockData();
  TTempFolderInfo result;
  const TCloudFolderInfo* folder = ReadCloudFolder(model, false, FolderPath);
  // A missing folder gives the default-built result, not an error.
  if (folder == nullptr) return result;
  result = TTempFolderInfo(folder->EntryOnly());
  for (const auto& [name, file] : folder->CloudFileInfoHash) {
    // Files still Loading are left out, so a partly received copy is never offered for search or
    // restore.
    if (file->FileStatus == CloudFileStatus::Loaded) result.TempFileHash.Put(name, TTempFileInfo(file->EntryOnly()));
  }
  for (const auto& [name, sub] : folder->CloudFolderInfoHash) {
    // Subfolders are copied as entries only; their contents need another read with their own path.
    result.TempFolderHash.Put(name, TTempFolderInfo(sub->EntryOnly()));
  }
  return result;
}

TTempCloudFolderInfo TFindTempCloudFolderInfo::get() const {
  return MyCloudFileInfo != nullptr ? get(*MyCloudFileInfo) : TTempCloudFolderInfo();
}

TTempCloudFolderInfo TFindTempCloudFolderInfo::get(TMyCloudFileInfo& model) const {
  auto guard = model.LockData();
  TTempCloudFolderInfo result;
  const TCloudFolderInfo* folder = ReadCloudFolder(model, false, FolderPath);
  if (folder == nullptr) return result;
  result = TTempCloudFolderInfo(folder->EntryOnly());
  for (const auto& [name, file] : folder->CloudFileInfoHash) {
    // Unlike the reader above, this one copies every file and sets its status on the copy, so the
    // caller can tell Loading from Loaded.
    TTempCloudFileInfo copy(file->EntryOnly());
    copy.SetFileStatus(file->FileStatus);
    result.TempCloudFileHash.Put(name, std::move(copy));
  }
  for (const auto& [name, sub] : folder->CloudFolderInfoHash) {
    result.TempCloudFolderHash.Put(name, TTempCloudFolderInfo(sub->EntryOnly()));
  }
  return result;
}

std::vector<std::string> TFindCloudPcIDList::get() const {
  return MyCloudFileInfo != nullptr ? get(*MyCloudFileInfo) : std::vector<std::string>();
}

std::vector<std::string> TFindCloudPcIDList::get(TMyCloudFileInfo& model) const {
  auto guard = model.LockData();
  std::vector<std::string> ids;
  const TCloudPathInfo* cloud = ReadCloudPath(model, Path);
  if (cloud == nullptr) return ids;
  // Only the keys are taken; the owner folders stay in the model.
  for (const auto& [pc_id, owner] : cloud->CloudPcFolderInfoHash) ids.push_back(pc_id);
  return ids;
}

std::vector<std::string> TFindCloudPcPathListInfo::get() const {
  return MyCloudFileInfo != nullptr ? get(*MyCloudFileInfo) : std::vector<std::string>();
}

std::vector<std::string> TFindCloudPcPathListInfo::get(TMyCloudFileInfo& model) const {
  auto guard = model.LockData();
  std::vector<std::string> paths;
  for (const auto& cloud : model.CloudPathInfoHash) {
    // Cloud paths without a folder for this owner are skipped. An owner ID of the wrong form gives
    // an empty list, because CloudOwnerKey refuses it for every path.
    if (!cloud->CloudPcFolderInfoHash.Contains(PcID)) continue;
    if (auto key = CloudOwnerKey(cloud->FullPath, PcID)) paths.push_back(std::move(*key));
  }
  return paths;
}

}  // namespace hw
