#include "cloud/cloud_default_path.h"

#include <memory>

#include "cloud/cloud_change_infos.h"
#include "cloud/cloud_paths.h"
#include "cloud/cloud_xml.h"
#include "core/fronts/core_fronts.h"
#include "core/settings/setting_ini_keys.h"
#include "core/settings/settings_singletons.h"
#include "core/util/app_paths.h"
#include "platform/file_system.h"

namespace hw {

// The share folder of the settings (whose own default is the same rule), so a
// folder chosen before the first start is where copies go from the start.
std::string DefaultCloudPath() {
  if (ShareSettingInfo != nullptr) {
    const std::string chosen = ShareSettingInfo->get().SharePath;
    if (IsUsableCloudPath(chosen)) return chosen;
  }
  return MyAppDataPath::getDefaultFolderBase() + setting_keys::kDefaultShareFolder;
}

std::string TDefaultCloudPathHandle::Update() {
  TMyCloudFileInfo* model = model_ != nullptr ? model_ : MyCloudFileInfo;
  if (model == nullptr) return {};
  const std::string path = path_.empty() ? DefaultCloudPath() : path_;
  {
    // At once, not queued: what starts next may already ask where copies go.
    auto guard = model->LockData();
    TCloudPathAddInfo(path).UpdateCloud(*model);
  }
  // The receiving side makes folders as copies arrive; the folder is made here
  // only so that its disk can be asked for free space from the start.
  if (!platform::MakeDirectories(path, 0700)) WriteLog("Cannot create the cloud folder " + path);
  if (MyCloudFileXmlWrite != nullptr) MyCloudFileXmlWrite->AddChange(std::make_unique<TCloudPathAddXml>(path));
  return path;
}

}  // namespace hw
