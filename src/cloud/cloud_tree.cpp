/*
 * Keeps each folder's child names unique across its file and folder tables. Adding returns the
 * existing entry of the same kind, and refuses a name already held by the other kind.
 */
#include "cloud/cloud_tree.h"

namespace hw {

TCloudFolderInfo* TCloudFolderInfo::AddFolder(const std::string& name) {
  if (TCloudFolderInfo* folder = CloudFolderInfoHash.Find(name)) return folder;
  if (CloudFileInfoHash.Contains(name)) return nullptr;
  return &CloudFolderInfoHash.Put(name, TCloudFolderInfo(name));
}

TCloudFileInfo* TCloudFolderInfo::AddFile(const std::string& name) {
  if (TCloudFileInfo* file = CloudFileInfoHash.Find(name)) return file;
  if (CloudFolderInfoHash.Contains(name)) return nullptr;
  return &CloudFileInfoHash.Put(name, TCloudFileInfo(name));
}

void TCloudFolderInfo::RemoveChild(const std::string& name) {
  // The name is cleared from both tables, whichever one holds it.
  CloudFileInfoHash.Remove(name);
  CloudFolderInfoHash.Remove(name);
}

}  // namespace hw
