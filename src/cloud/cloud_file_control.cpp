/*
 * Forwards share-path changes to the cloud model and the state-file writer, posting only when both
 * exist, so the two queues receive the same commands in the same order.
 */
#include "cloud/cloud_file_control.h"

#include <memory>

#include "cloud/cloud_change_infos.h"
#include "cloud/cloud_xml.h"
#include "core/fronts/core_fronts.h"

namespace hw {

void TMyCloudFileControl::AddSharePath(const std::string& path) {
  if (MyCloudFileInfo == nullptr || MyCloudFileXmlWrite == nullptr) return;
  MyCloudFileInfo->AddChange(std::make_unique<TCloudPathAddInfo>(path));
  MyCloudFileXmlWrite->AddChange(std::make_unique<TCloudPathAddXml>(path));
}

void TMyCloudFileControl::RemoveSharePath(const std::string& path) {
  if (MyCloudFileInfo == nullptr || MyCloudFileXmlWrite == nullptr) return;
  MyCloudFileInfo->AddChange(std::make_unique<TCloudPathRemoveInfo>(path));
  MyCloudFileXmlWrite->AddChange(std::make_unique<TCloudPathRemoveXml>(path));
}

void TMyCloudFileControl::RefreshNow() {
  if (MyCloudFileInfo != nullptr) MyCloudFileInfo->AddChange(std::make_unique<TCloudPathScanAllInfo>());
}

void TMyCloudFileControl::ChangeSharePath(const std::string& old_path, const std::string& new_path) {
  // Without this return the path would be added and then removed.
  if (old_path == new_path) return;
  // The new path is added before the old one goes, and the rescan is queued after both.
  AddSharePath(new_path);
  RemoveSharePath(old_path);
  RefreshNow();
}

}  // namespace hw
